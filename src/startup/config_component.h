// The build's settings: game server, data-table load type, data version and the debug switches.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "data/tables/gm_load_type.h"
#include "engine/math_types.h"
#include "framework/framework_component.h"
#include "startup/device_model_config.h"

namespace engine {
class AssetLoader;
}

namespace framework {
class LocalizationComponent;
}

namespace zorvek {

// Values the command line puts over the configuration file; absent ones leave the setting.
struct ConfigOverrides {
    std::optional<std::string> ServerUrl;
    std::optional<GMLoadType> LoadType;
    std::optional<int> DataVersion;
};

// A freshly made component holds the defaults below; Load reads the settings from the
// configuration file ("Assets/GameMain/Configs/zorvek.json"), in which every field is optional.
class ConfigComponent final : public framework::FrameworkComponent {
  public:
    static constexpr std::string_view kConfigAsset = "Assets/GameMain/Configs/zorvek.json";
    static constexpr int kDefaultDebugCrossId = 601011;

    // Base address of every server command.
    std::string ServerUrl = "http://127.0.0.1:8910/";
    // Used instead of ServerUrl when IsDebugTestUrl is true.
    std::string TestServerUrl = "http://127.0.0.1:8911/";
    bool IsDebugTestUrl = false;
    std::string ChannelName = "default";
    GMLoadType LoadType = GMLoadType::OnlyTextInEditor;
    // A change resets the saved player record once.
    int DataVersion = 1;
    // The new-day reset at game start needs a known server time.
    bool IsUseNetTime = true;
    bool CameraFollow = false;
    engine::Vector3 CameraBasePos{0.0f, 20.0f, -12.0f};
    float CameraFollowSpeed = 0.2f;
    float CameraPositionPercent = 0.3f;
    bool IsDebugGoldFinger = true;
    bool IsDebugDeviceID = false;
    std::string DebugDeviceUniqueID = "DebugDeviceUniqueID";
    bool IsDebugCross = false;
    int mDebugCrossId = kDefaultDebugCrossId;
    bool ShowLogOnEvent = false;
    bool IsFootagePack = false;
    std::optional<DeviceModelConfig> m_DeviceModelConfig;
    // Texts of the two text assets; none when the asset is not set or can not be read.
    std::optional<std::string> m_BuildInfoTextAsset;
    std::optional<std::string> m_DefaultDictionaryTextAsset;
    std::map<std::string, std::string, std::less<>> netConfigs;
    // A/B-test switches.
    std::map<std::string, std::string, std::less<>> m_AbTestDic;

    // The engine's unique identifier of this device (the debug fields do not replace it).
    std::string DeviceUniqueIdentifier() const;
    int DebugCrossId() const { return IsDebugCross ? mDebugCrossId : kDefaultDebugCrossId; }

    // Reads the configuration file through `assets` (text assets named in it as well). A missing
    // file keeps every default and logs a warning; an unreadable one logs an error and keeps the
    // defaults of the fields it could not take. False when anything went wrong.
    bool Load(engine::AssetLoader& assets, std::string_view assetPath = kConfigAsset);
    // Reads settings from the text of a configuration file; text assets it names are read
    // through `assets` (none are read when null). Same failure rules as Load.
    bool LoadJson(std::string_view text, engine::AssetLoader* assets = nullptr);
    void ApplyOverrides(const ConfigOverrides& overrides);

    // Logs when the build-info text is missing or empty.
    void InitBuildInfo() const;
    // Hands the default-dictionary text to `localization`; logs when it is missing, empty or
    // does not parse.
    void InitDefaultDictionary(framework::LocalizationComponent& localization) const;
};

}  // namespace zorvek
