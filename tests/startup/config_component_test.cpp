/*
 * Checks how settings reach a ConfigComponent and which source wins: the values built into it,
 * then JSON through Load or LoadJson, then command-line values through ApplyOverrides. A refused
 * setting keeps the value it had and makes the load return false, while good settings beside it
 * are still taken. ExpectDocumentedDefaults is the shared yardstick for a component that should
 * still hold its defaults. The last tests go one step further, from asset names in the JSON to the
 * texts that InitBuildInfo and InitDefaultDictionary use; there the asset loader has to be handed
 * over with the JSON.
 */
#include "startup/config_component.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/asset_loader.h"
#include "engine/data_dir.h"
#include "engine/device.h"
#include "framework/localization/localization_component.h"
#include "support/log_capture.h"
#include "support/temp_dir.h"

namespace zorvek {
namespace {

using test::LogCapture;
using test::TempDir;

// The fields a fresh component and the shipped configuration must agree on.
void ExpectDocumentedDefaults(const ConfigComponent& config) {
    // The two server addresses are not compared here; tests that care about them check them
    // separately, since the shipped configuration is held only to a loopback prefix.
    EXPECT_FALSE(config.IsDebugTestUrl);
    EXPECT_EQ(config.ChannelName, "default");
    EXPECT_EQ(config.LoadType, GMLoadType::OnlyTextInEditor);
    EXPECT_EQ(config.DataVersion, 1);
    EXPECT_TRUE(config.IsUseNetTime);
    EXPECT_FALSE(config.CameraFollow);
    EXPECT_EQ(config.CameraBasePos, (engine::Vector3{0.0f, 20.0f, -12.0f}));
    // 0.2 and 0.3 have no exact binary form, so these checks allow a little rounding, whereas the
    // whole numbers of CameraBasePos can be compared exactly.
    EXPECT_FLOAT_EQ(config.CameraFollowSpeed, 0.2f);
    EXPECT_FLOAT_EQ(config.CameraPositionPercent, 0.3f);
    EXPECT_TRUE(config.IsDebugGoldFinger);
    EXPECT_FALSE(config.IsDebugDeviceID);
    EXPECT_EQ(config.DebugDeviceUniqueID, "DebugDeviceUniqueID");
    EXPECT_FALSE(config.IsDebugCross);
    EXPECT_EQ(config.mDebugCrossId, 601011);
    EXPECT_FALSE(config.ShowLogOnEvent);
    EXPECT_FALSE(config.IsFootagePack);
    EXPECT_FALSE(config.m_DeviceModelConfig.has_value());
    EXPECT_FALSE(config.m_BuildInfoTextAsset.has_value());
    EXPECT_FALSE(config.m_DefaultDictionaryTextAsset.has_value());
    EXPECT_TRUE(config.netConfigs.empty());
    EXPECT_TRUE(config.m_AbTestDic.empty());
    // With the switch off, the field and the fallback are both 601011, so this cannot tell which
    // one was returned; DebugCrossIdNeedsTheDebugSwitch separates them.
    EXPECT_EQ(config.DebugCrossId(), 601011);
}

TEST(ConfigComponentTest, FreshComponentHoldsTheDocumentedDefaults) {
    ExpectDocumentedDefaults(ConfigComponent{});
}

TEST(ConfigComponentTest, ShippedConfigurationLoadsCleanlyAndKeepsTheDefaults) {
    engine::AssetLoader assets;
    ConfigComponent config;
    // Declared before Load, so that a complaint made while loading is captured and can be printed
    // with a failure.
    LogCapture log;
    ASSERT_TRUE(config.Load(assets)) << ::testing::PrintToString(log.lines);
    EXPECT_TRUE(log.lines.empty()) << ::testing::PrintToString(log.lines);
    ExpectDocumentedDefaults(config);
    // Both servers are reached on the loopback interface unless configured otherwise.
    EXPECT_EQ(config.ServerUrl.rfind("http://127.0.0.1:", 0), 0u) << config.ServerUrl;
    // A search with rfind from position 0 can match only at the very start, so a result of 0 means
    // the prefix is there; the port number is left open.
    EXPECT_EQ(config.TestServerUrl.rfind("http://127.0.0.1:", 0), 0u) << config.TestServerUrl;
}

TEST(ConfigComponentTest, ReadsEverySettingKindAndLeavesMissingOnesAlone) {
    ConfigComponent config;
    // Whole numbers are given for float settings on purpose (CameraFollowSpeed 1, CameraBasePos 1
    // and -3), and both maps are written as parallel lists of keys and values.
    ASSERT_TRUE(config.LoadJson(R"({
        "ServerUrl": "https://game.example/", "IsDebugTestUrl": true, "LoadType": 0, "DataVersion": 7,
        "CameraBasePos": [1, 2.5, -3], "CameraFollowSpeed": 1, "IsDebugCross": true, "mDebugCrossId": 42,
        "m_DeviceModelConfig": [{"DeviceName": "Pad", "ModelName": "M1", "QualityLevel": 4}],
        "netConfigs": {"keys": ["a", "b"], "values": ["1", "2"]},
        "m_AbTestDic": {"keys": ["ui_button_test"], "values": ["B"]}
    })"));
    EXPECT_EQ(config.ServerUrl, "https://game.example/");
    EXPECT_TRUE(config.IsDebugTestUrl);
    EXPECT_EQ(config.LoadType, GMLoadType::Text);
    EXPECT_EQ(config.DataVersion, 7);
    EXPECT_EQ(config.CameraBasePos, (engine::Vector3{1.0f, 2.5f, -3.0f}));
    EXPECT_FLOAT_EQ(config.CameraFollowSpeed, 1.0f);
    // 42 comes back only because the JSON sets both IsDebugCross and mDebugCrossId.
    EXPECT_EQ(config.DebugCrossId(), 42);
    // ASSERT rather than EXPECT, because the optional is dereferenced next; the size check below
    // guards models[0] in the same way.
    ASSERT_TRUE(config.m_DeviceModelConfig.has_value());
    const auto models = config.m_DeviceModelConfig->GetDeviceModels();
    ASSERT_EQ(models.size(), 1u);
    EXPECT_EQ(models[0].ModelName, "M1");
    EXPECT_EQ(models[0].QualityLevel, QualityLevelType::Beautiful);
    // Keys and values are paired by position: "a" with "1", "b" with "2".
    EXPECT_EQ(config.netConfigs, (std::map<std::string, std::string, std::less<>>{{"a", "1"}, {"b", "2"}}));
    EXPECT_EQ(config.m_AbTestDic.at("ui_button_test"), "B");
    // Untouched by the file.
    EXPECT_EQ(config.ChannelName, "default");
    EXPECT_TRUE(config.IsUseNetTime);
}

TEST(ConfigComponentTest, BadSettingsAreReportedAndKeepTheirDefault) {
    struct Case {
        const char* json;
        const char* logged;  // part of the error line
    };
    // The cases cover an enum number out of range, a wrong JSON type, a fraction for an integer, a
    // vector that is too short, key and value lists of unequal length, a plain object where the
    // two lists are expected, and a root that is no object or does not parse. 4294967296 is 2^32,
    // which cut down to 32 bits would silently become 0. Names are case-sensitive, so ServerURL
    // counts as unknown.
    const Case cases[] = {
        {R"({"LoadType": 4})", "'LoadType'"},
        {R"({"LoadType": "Bytes"})", "'LoadType'"},
        {R"({"DataVersion": 1.5})", "'DataVersion'"},
        {R"({"DataVersion": 4294967296})", "'DataVersion'"},
        {R"({"IsUseNetTime": 0})", "'IsUseNetTime'"},
        {R"({"CameraBasePos": [1, 2]})", "'CameraBasePos'"},
        {R"({"ServerUrl": null})", "'ServerUrl'"},
        {R"({"netConfigs": {"keys": ["a"], "values": []}})", "'netConfigs'"},
        {R"({"m_AbTestDic": {"a": "b"}})", "'m_AbTestDic'"},
        {R"({"m_DeviceModelConfig": [{"QualityLevel": 6}]})", "'m_DeviceModelConfig'"},
        {R"({"ServerURL": "http://elsewhere/"})", "unknown setting 'ServerURL'"},
        {R"(["LoadType", 1])", "not a JSON object"},
        {R"({"LoadType": )", "not a JSON object"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.json);
        // A new component for each case, so that a value wrongly taken from one case cannot hide
        // in the next.
        ConfigComponent config;
        LogCapture log;
        EXPECT_FALSE(config.LoadJson(c.json));
        // Exactly one line has to name the problem; a second report of the same setting fails as
        // well.
        EXPECT_EQ(log.CountContaining(c.logged), 1u) << ::testing::PrintToString(log.lines);
        ExpectDocumentedDefaults(config);
        // ExpectDocumentedDefaults leaves ServerUrl out, yet two of the cases aim at it, so it is
        // compared with an untouched component.
        EXPECT_EQ(config.ServerUrl, ConfigComponent{}.ServerUrl);
    }
}

TEST(ConfigComponentTest, GoodSettingsNextToABadOneAreStillTaken) {
    ConfigComponent config;
    LogCapture log;
    // A false result does not mean that nothing changed: the quoted "2" is refused for
    // DataVersion, but ChannelName is taken from the same text.
    EXPECT_FALSE(config.LoadJson(R"({"DataVersion": "2", "ChannelName": "store"})"));
    EXPECT_EQ(config.DataVersion, 1);
    EXPECT_EQ(config.ChannelName, "store");
}

TEST(ConfigComponentTest, MissingConfigurationKeepsTheDefaults) {
    TempDir dir;
    engine::AssetLoader assets;
    // The empty temporary folder becomes the search root, so the shipped configuration is out of
    // reach.
    assets.SetSearchRoots({dir.Path()});
    ConfigComponent config;
    LogCapture log;
    EXPECT_FALSE(config.Load(assets));
    EXPECT_EQ(log.CountContaining("warning:No configuration"), 1u) << ::testing::PrintToString(log.lines);
    ExpectDocumentedDefaults(config);
}

TEST(ConfigComponentTest, CommandLineOverridesWinOverTheFileAndAbsentOnesLeaveIt) {
    ConfigComponent config;
    ASSERT_TRUE(config.LoadJson(R"({"ServerUrl": "http://file/", "LoadType": 0, "DataVersion": 5})"));
    // Empty overrides must leave what the file set, not bring back the defaults.
    config.ApplyOverrides({});
    EXPECT_EQ(config.ServerUrl, "http://file/");
    EXPECT_EQ(config.LoadType, GMLoadType::Text);
    EXPECT_EQ(config.DataVersion, 5);

    // The values are positional: server address, load type, data version.
    config.ApplyOverrides({"http://127.0.0.1:9000/", GMLoadType::Bytes, 9});
    EXPECT_EQ(config.ServerUrl, "http://127.0.0.1:9000/");
    EXPECT_EQ(config.LoadType, GMLoadType::Bytes);
    EXPECT_EQ(config.DataVersion, 9);
}

TEST(ConfigComponentTest, DebugCrossIdNeedsTheDebugSwitch) {
    ConfigComponent config;
    config.mDebugCrossId = 7;
    // With the switch off the changed field is ignored and the fixed 601011 is returned.
    EXPECT_EQ(config.DebugCrossId(), 601011);
    config.IsDebugCross = true;
    EXPECT_EQ(config.DebugCrossId(), 7);
}

TEST(ConfigComponentTest, DeviceIdentifierIsTheEnginesEvenWithTheDebugIdentifierOn) {
    TempDir dir;
    engine::DataDir::Set(dir.Path());
    ConfigComponent config;
    config.IsDebugDeviceID = true;
    // The debug switch is on, yet the engine's identifier is still returned and
    // DebugDeviceUniqueID is not.
    EXPECT_EQ(config.DeviceUniqueIdentifier(), engine::Device::UniqueIdentifier());
    EXPECT_NE(config.DeviceUniqueIdentifier(), config.DebugDeviceUniqueID);
    // The data folder is set for the whole process, so it is cleared before dir goes away; the
    // checks above use EXPECT, which does not return early, so this line is reached.
    engine::DataDir::Set({});
}

class ConfigTextAssetTest : public ::testing::Test {
  protected:
    // Asset names begin with "Assets/", but the files are written directly below the root:
    // "Assets/GameMain/Configs/Default.txt" is found as GameMain/Configs/Default.txt.
    ConfigTextAssetTest() { m_Assets.SetSearchRoots({m_Dir.Path()}); }

    // Loads a configuration naming the two text assets.
    void LoadNaming(const char* buildInfo, const char* dictionary) {
        // The arguments are pasted in as raw JSON, so a name must bring its own quotes, while null
        // goes in without them.
        const std::string json = std::string(R"({"m_BuildInfoTextAsset": )") + buildInfo +
                                 R"(, "m_DefaultDictionaryTextAsset": )" + dictionary + "}";
        // Loading succeeds even when a named text is missing or empty; that is only logged later
        // by the Init calls.
        ASSERT_TRUE(m_Config.LoadJson(json, &m_Assets));
    }

    // Declared first, so the folder is destroyed after the loader that searches it.
    TempDir m_Dir;
    engine::AssetLoader m_Assets;
    ConfigComponent m_Config;
};

TEST_F(ConfigTextAssetTest, PresentTextsAreUsed) {
    m_Dir.Write("GameMain/Configs/BuildInfo.txt", R"({"GameVersion": "1.0"})");
    m_Dir.Write("GameMain/Configs/Default.txt", "Game.Title=Zorvek\n");
    // The files are written before this call, because the Init calls below are given no loader to
    // find them with.
    LoadNaming(R"("Assets/GameMain/Configs/BuildInfo.txt")", R"("Assets/GameMain/Configs/Default.txt")");
    framework::LocalizationComponent localization;
    LogCapture log;
    m_Config.InitBuildInfo();
    m_Config.InitDefaultDictionary(localization);
    EXPECT_TRUE(log.lines.empty()) << ::testing::PrintToString(log.lines);
    EXPECT_EQ(localization.GetString("Game.Title"), "Zorvek");
}

TEST_F(ConfigTextAssetTest, MissingOrEmptyTextsAreLogged) {
    m_Dir.Write("GameMain/Configs/Empty.txt", "");
    // Four ways to have no text: no asset named, an empty name, a file that does not exist, and a
    // file without content. All of them must end in the same two messages.
    for (const char* named : {"null", R"("")", R"("Assets/GameMain/Configs/Missing.txt")",
                              R"("Assets/GameMain/Configs/Empty.txt")"}) {
        SCOPED_TRACE(named);
        LoadNaming(named, named);
        framework::LocalizationComponent localization;
        LogCapture log;
        m_Config.InitBuildInfo();
        m_Config.InitDefaultDictionary(localization);
        EXPECT_TRUE(log.Has("info:Build info can not be found or empty."))
            << ::testing::PrintToString(log.lines);
        EXPECT_TRUE(log.Has("info:Default dictionary can not be found or empty."));
    }
}

TEST_F(ConfigTextAssetTest, DictionaryThatDoesNotParseIsAWarning) {
    m_Dir.Write("GameMain/Configs/Default.txt", "no equals sign here\n");
    LoadNaming("null", R"("Assets/GameMain/Configs/Default.txt")");
    framework::LocalizationComponent localization;
    LogCapture log;
    m_Config.InitDefaultDictionary(localization);
    // The whole log is compared, so this warning must be the only line; InitBuildInfo is not
    // called, hence the null build info adds none.
    EXPECT_EQ(log.lines, std::vector<std::string>{"warning:Parse default dictionary failure."});
    EXPECT_EQ(localization.DictionaryCount(), 0u);
}

}  // namespace
}  // namespace zorvek
