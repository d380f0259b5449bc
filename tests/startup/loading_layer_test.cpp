// The loading screen inside the whole game, on a frame loop stepped by exactly 1/60 s. The game
// server is a closed port, so a real login reply only comes as a time-out after about 300
// frames; the tests send the login outcomes themselves well before that.
#include "startup/loading_layer.h"

#include <gtest/gtest.h>

#include <any>
#include <filesystem>
#include <string>
#include <vector>

#include "data/store/data_access_manager.h"
#include "data/store/gm_dictionary_data.h"
#include "engine/components/canvas.h"
#include "engine/components/slider.h"
#include "engine/components/text.h"
#include "events/constant_notification.h"
#include "events/gm_notification.h"
#include "framework/variable/variable.h"
#include "game_app_fixture.h"
#include "server/gm_user_data.h"
#include "startup/config_component.h"
#include "startup/game_entry.h"
#include "ui/msg_dialog.h"
#include "ui/ui_extension.h"
#include "util/gm_time_utils.h"

namespace zorvek {
namespace {

namespace Notification = Constant::Notification;

class LoadingLayerTest : public test::GameAppFixture {
  protected:
    LoadingLayer& Layer() {
        engine::Node* screen = m_App->StartScene()->Find(LoadingLayer::kScreenPath);
        return *screen->GetComponent<LoadingLayer>();
    }
    std::string Label() { return Layer().ProgressTxt->GetText(); }
    bool Shown() { return Layer().GetNode().IsActiveSelf(); }

    static void Push(std::string_view key, std::any userData = {}) {
        GMNotification::Push(nullptr, Notification::EventId_Loading, key, std::move(userData));
    }
    // Runs until the bar shows `progress` (at most 400 frames).
    void RunTo(int progress) {
        for (int i = 0; i < 400 && Layer().mloadingPro != progress; ++i) RunFrames(1);
        ASSERT_EQ(Layer().mloadingPro, progress);
    }

    // Trace lines of one kind, optionally with a field holding a value.
    std::vector<nlohmann::json> Traced(std::string_view kind, std::string_view field = {},
                                       std::string_view value = {}) const {
        std::vector<nlohmann::json> lines;
        for (const auto& line : m_Trace) {
            if (line["kind"] != kind) continue;
            if (!field.empty() && line[std::string(field)] != value) continue;
            lines.push_back(line);
        }
        return lines;
    }
    std::size_t LoginRequests() const {
        return Traced("http", "url", "http://127.0.0.1:9/playerLogin.action").size();
    }
    std::string MessageShown() const {
        auto* dialog =
            dynamic_cast<MsgDialog*>(UIExtension::GetUIForm(*GameEntry::UI(), UIFormId::MsgDialog));
        return dialog != nullptr && dialog->messageText != nullptr ? dialog->messageText->GetText() : "";
    }
};

TEST_F(LoadingLayerTest, RunsToTheEndWithoutStoppingWhenNothingIsLeftToWaitFor) {
    Start();
    RunFrames(20);
    Push(Notification::LoginFinish, framework::VarBoolean(true));
    EXPECT_EQ(Layer().GetNode().GetComponent<engine::Canvas>()->GetSortingOrder(),
              LoadingLayer::kSortingOrder);
    std::vector<std::string> labels;
    while (Shown() && labels.size() < 200) {
        RunFrames(1);
        labels.push_back(Label());
        if (Layer().mloadingPro == 42) {
            const engine::Node* fill = Layer().LoadingSlider->GetFillRect();
            ASSERT_NE(fill, nullptr);
            EXPECT_FLOAT_EQ(fill->GetAnchorMax().x, 0.42f);
        }
    }
    EXPECT_FALSE(Shown());
    EXPECT_EQ(Layer().mloadingPro, 100);
    EXPECT_EQ(labels[42 - 21], "资源加载中...42%");
    for (const auto& label : labels)
        EXPECT_EQ(label.find(LoadingLayer::kLoginPrefix), std::string::npos) << label;

    const auto started = Traced("analytics", "id", "400106");
    const auto finished = Traced("analytics", "id", "400103");
    ASSERT_EQ(started.size(), 1u);
    ASSERT_EQ(finished.size(), 1u);
    // One percent per frame from the first frame on: nothing held the bar.
    EXPECT_EQ(finished[0]["frame"].get<int>() - started[0]["frame"].get<int>(), 99);
    EXPECT_EQ(Traced("form", "asset", "Assets/GameMain/GMResources/UI/UIForms/BattleLayer.json").size(), 1u);
    EXPECT_EQ(Traced("native", "call", "HideLogo").size(), 1u);
    EXPECT_EQ(LoginRequests(), 1u);
}

TEST_F(LoadingLayerTest, WaitsAtSixtyForTheLoginAndGoesOnTheNextFrame) {
    Start();
    RunTo(60);
    RunFrames(5);
    EXPECT_EQ(Layer().mloadingPro, 60);
    EXPECT_EQ(Label(), "登陆中...60%");
    Push(Notification::LoginFinish, framework::VarBoolean(true));
    RunFrames(1);
    EXPECT_EQ(Layer().mloadingPro, 61);
    EXPECT_EQ(Label(), "资源加载中...61%");
    EXPECT_EQ(MessageShown(), "");
}

TEST_F(LoadingLayerTest, ALoginThatDidNotSucceedShowsTheMessageAndLogsInAgain) {
    Start();
    RunTo(60);
    RunFrames(2);
    const std::size_t before = LoginRequests();
    // Absent, of another kind, or false: each is a failure; the screen goes on all the same.
    const std::any failures[] = {std::any(framework::VarBoolean(false)), std::any(), std::any(1)};
    for (std::size_t i = 0; i < std::size(failures); ++i) {
        SCOPED_TRACE(i);
        Push(Notification::LoginFinish, failures[i]);
        RunFrames(2);
        EXPECT_EQ(LoginRequests(), before + i + 1);
        EXPECT_EQ(MessageShown(), LoadingLayer::kLoginFailedText);
    }
    EXPECT_GT(Layer().mloadingPro, 60);
    Push(Notification::LoginFinish, framework::VarBoolean(true));
    RunFrames(2);
    EXPECT_EQ(LoginRequests(), before + std::size(failures));
}

TEST_F(LoadingLayerTest, PausesAtFiftyUntilPreloadingHasFinished) {
    // The asset folder lacks the compiled tables the default load type reads, so preloading
    // never finishes on its own; with a window the game shows the failure instead of stopping.
    const std::filesystem::path assets = m_DataDir.Path() / "assets";
    std::filesystem::copy(ZORVEK_SOURCE_ASSETS, assets, std::filesystem::copy_options::recursive);
    m_Options.mAssetsDir = assets.string();
    m_Options.mHeadless = false;
    Start();
    RunTo(50);
    RunFrames(5);
    EXPECT_EQ(Layer().mloadingPro, 50);
    EXPECT_EQ(Label(), "资源加载中...50%");
    EXPECT_FALSE(Layer().mPreLoadFinish);
    Push(Notification::ContinueLoading);
    RunFrames(1);
    EXPECT_EQ(Layer().mloadingPro, 51);
    EXPECT_TRUE(Layer().mPreLoadFinish);
}

TEST_F(LoadingLayerTest, CloseViewHidesTheScreenAndStopsListening) {
    Start();
    RunFrames(10);
    Push(Notification::CLOSEVIEW);
    RunFrames(2);
    EXPECT_FALSE(Shown());
    const int progress = Layer().mloadingPro;
    const std::size_t logins = LoginRequests();
    Push(Notification::LoginFinish, framework::VarBoolean(false));
    RunFrames(20);
    EXPECT_EQ(Layer().mloadingPro, progress);
    EXPECT_EQ(LoginRequests(), logins);
    EXPECT_EQ(MessageShown(), "");
}

// The saved record before the start, and whether the stored mark asks for no reset.
struct DataVersionCase {
    const char* name;
    // The "DataVersion" mark in the dictionary store; none when absent.
    std::optional<int> stored;
    bool reset;
};

class LoadingDataVersionTest : public LoadingLayerTest,
                               public ::testing::WithParamInterface<DataVersionCase> {};

TEST_P(LoadingDataVersionTest, TheMarkDecidesWhetherTheSavedRecordIsReset) {
    const std::string seeded =
        R"({"mPlayerId":"seeded","mNickName":"","mIconUrl":"","mGuideStep":3,"mMoney":250,"mTotalMoney":900,)"
        R"("mNewPlayerCash":2,"mPassLevelBonus":4,"mScore":8000,"mLevel":7,"mOpenId":""})";
    DataAccessManager::SaveData("UserData", std::string_view(seeded));
    if (GetParam().stored) GMDictionaryData::Instance().SetValue("DataVersion", *GetParam().stored, false);
    Build().Registry().GetComponent<ConfigComponent>()->DataVersion = 1;
    Start();
    RunFrames(20);
    Push(Notification::LoginFinish, framework::VarBoolean(true));
    RunTo(75);

    EXPECT_EQ(Layer().mIsRetUserData, GetParam().reset);
    EXPECT_EQ(m_Log.Has("info:[Zorvek] 重置数据"), GetParam().reset);
    const std::string stored = DataAccessManager::Store().GetString("UserData");
    if (!GetParam().reset) {
        EXPECT_EQ(stored, seeded);
        EXPECT_EQ(GMDictionaryData::Instance().GetInt("DataVersion", 0), *GetParam().stored);
        return;
    }
    GMUserData record;
    ASSERT_TRUE(engine::FromJson(stored, record)) << stored;
    EXPECT_NE(record.PlayerId(), "seeded");
    // The starting values of the "DictionaryInfo" table.
    EXPECT_EQ(record.Money(), 0);
    EXPECT_EQ(record.Level(), 1);
    EXPECT_EQ(record.Score(), 0);
    EXPECT_EQ(record.NewPlayerCash(), 0);
    EXPECT_EQ(record.PassLevelBonus(), 0);
    EXPECT_EQ(record.TotalMoney(), 0);
    EXPECT_EQ(GMDictionaryData::Instance().GetInt("DataVersion", 0), 2);
}

INSTANTIATE_TEST_SUITE_P(Marks, LoadingDataVersionTest,
                         ::testing::Values(DataVersionCase{"Absent", std::nullopt, true},
                                           DataVersionCase{"Current", 1, true},
                                           DataVersionCase{"Newer", 2, false}),
                         [](const auto& info) { return std::string(info.param.name); });

// Whether a day has begun since the last mark, and whether the clock may be trusted.
struct NewDayCase {
    const char* name;
    bool newDay;
    bool trusted;
};

class LoadingNewDayTest : public LoadingLayerTest, public ::testing::WithParamInterface<NewDayCase> {};

TEST_P(LoadingNewDayTest, StartGameEmptiesTheDailyListsOnlyOnATrustedNewDay) {
    // The clock as a new process starts it, whatever server time an earlier test gave it.
    GMTimeUtils::CheckNowTime();
    GMDictionaryData& dictionary = GMDictionaryData::Instance();
    dictionary.SetValue("PowerEntryData", "1,2");
    dictionary.SetValue("TaskKnob", "knob");
    if (!GetParam().newDay) GMTimeUtils::IsNewDay();
    Build().Registry().GetComponent<ConfigComponent>()->IsUseNetTime = !GetParam().trusted;
    Start();
    RunFrames(10);
    Push(Notification::STARTGAME);
    RunFrames(1);

    EXPECT_FALSE(Shown());
    const bool reset = GetParam().newDay && GetParam().trusted;
    EXPECT_EQ(dictionary.GetValue("PowerEntryData", "?"), reset ? "" : "1,2");
    EXPECT_EQ(dictionary.GetValue("TaskKnob", "?"), reset ? "" : "knob");
    // The day is marked whatever the clock.
    EXPECT_FALSE(GMTimeUtils::IsNewDay());
}

INSTANTIATE_TEST_SUITE_P(Days, LoadingNewDayTest,
                         ::testing::Values(NewDayCase{"NewDayTrusted", true, true},
                                           NewDayCase{"SameDay", false, true},
                                           NewDayCase{"NewDayUntrustedClock", true, false}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace zorvek
