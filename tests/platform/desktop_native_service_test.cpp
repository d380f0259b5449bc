#include "platform/desktop_native_service.h"

#include <gtest/gtest.h>

#include <any>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "data/store/data_access_manager.h"
#include "data/tables/gm_billing_info.h"
#include "engine/components/button.h"
#include "engine/data_dir.h"
#include "engine/input_module.h"
#include "engine/kv_store.h"
#include "engine/manual_clock.h"
#include "engine/node.h"
#include "engine/time.h"
#include "framework/framework_registry.h"
#include "platform/platform_component.h"
#include "platform/stand_in_account.h"
#include "platform_trace.h"
#include "server/net_login_data.h"
#include "startup/config_component.h"
#include "startup/game_entry.h"
#include "support/log_capture.h"
#include "support/temp_dir.h"

namespace zorvek {

namespace {

using Answer = DesktopServiceSettings::Answer;
using zorvek::test::LogCapture;

constexpr float kFrame = 1.0f / 60.0f;
// Frames after which an answer nobody waits for has arrived: the delay, and one frame of delivery.
const int kAnswerFrames = static_cast<int>(std::ceil(DesktopNativeService::kAnswerDelaySeconds / kFrame)) + 2;

// What the window would do for the stand-in, remembered.
class FakeHost final : public DesktopHost {
  public:
    bool SetClipboardText(const std::string& text) override {
        clipboard = text;
        return true;
    }
    void Shake(float seconds) override { shakes.push_back(seconds); }
    void SetTextInput(bool on) override { textInput = on; }

    std::string clipboard;
    std::vector<float> shakes;
    bool textInput = false;
};

struct Answered {
    std::string data;
    CallBackStatus status = CallBackStatus::CALL_SUCCESS;
    bool operator==(const Answered&) const = default;
};

// The bridge over the stand-in, in a 1080 x 1920 scene, stepped frame by frame as the game steps
// them: clocks, then the bridge's delivery, then the scene's components.
class DesktopNativeServiceTest : public ::testing::Test {
  protected:
    DesktopNativeServiceTest() {
        engine::DataDir::Set(m_Dir.Path());
        DataAccessManager::SetStore(&m_Store);
        engine::Time::Reset(&m_Clock);
        m_Scene.SetPivot({0.0f, 0.0f});
        m_Scene.SetSizeDelta({1080.0f, 1920.0f});
        DesktopHost::SetCurrent(&host);
    }
    ~DesktopNativeServiceTest() override {
        GameEntry::Clear();
        m_Registry.reset();
        DesktopHost::SetCurrent(nullptr);
        engine::Time::Reset(nullptr);
        DataAccessManager::SetStore(nullptr);
        engine::DataDir::Set({});
    }

    // Builds the bridge and the stand-in with these settings, in place of those made before.
    DesktopNativeService& Make(DesktopServiceSettings settings) {
        GameEntry::Clear();
        m_Registry = std::make_unique<framework::FrameworkRegistry>();
        answers.clear();
        log.Clear();
        auto made = std::make_unique<DesktopNativeService>(m_Scene, settings, m_Queue);
        service = made.get();
        platform = m_Registry->Add<PlatformComponent>(std::move(made), m_Queue);
        m_Registry->Add<ConfigComponent>()->ChannelName = "desk-channel";
        GameEntry::Start(*m_Registry, m_Scene);
        return *service;
    }
    DesktopNativeService& Make(Answer ads, bool window = false) {
        DesktopServiceSettings settings;
        settings.ads = ads;
        settings.window = window;
        settings.videoSeconds = 2.0f;
        return Make(settings);
    }

    void Frames(int count) {
        for (int i = 0; i < count; ++i) {
            m_Clock.Step();
            engine::Time::BeginFrame();
            m_Registry->Update(kFrame, kFrame);
            m_Scene.UpdateComponents(kFrame);
        }
    }

    PlatformComponent::CallBack Recorder() {
        return [this](const std::any& data, CallBackStatus status) {
            std::string text = "none";
            if (const int* number = std::any_cast<int>(&data)) text = std::to_string(*number);
            if (const auto* login = std::any_cast<NetLoginData>(&data))
                text = login->OpenId() + "/" + login->NickName();
            answers.push_back({text, status});
        };
    }
    void ShowVideo(const char* placeId = "1002") {
        platform->ShowAD(AdsType::AT_RewardVideo, placeId, Recorder(), 0, 0);
    }
    engine::Node* Find(const std::string& path) const { return m_Scene.Find("NativeService/" + path); }
    void Press(const std::string& path) {
        engine::Node* node = Find(path);
        ASSERT_NE(node, nullptr) << path;
        EXPECT_TRUE(node->GetComponent<engine::Button>()->Click()) << path;
    }
    // The texts of the delivered native messages of one kind, in order.
    std::vector<std::string> Delivered(const std::string& message) const {
        std::vector<std::string> texts;
        for (const auto& line : test::TraceLinesOf(log.traceLines, "native")) {
            if (line.value("answer", false) && line["call"] == message) texts.push_back(line["args"][0]);
        }
        return texts;
    }
    std::vector<std::string> AnalyticsIds() const { return test::AnalyticsIds(log.traceLines); }

    zorvek::test::TempDir m_Dir;
    engine::KvStore m_Store{":memory:"};
    engine::ManualClock m_Clock;
    LogCapture log{LogCapture::Trace::On};
    engine::Node m_Scene{"Scene"};
    NativeMessageQueue m_Queue;
    std::unique_ptr<framework::FrameworkRegistry> m_Registry;
    FakeHost host;
    DesktopNativeService* service = nullptr;
    PlatformComponent* platform = nullptr;
    std::vector<Answered> answers;
};

TEST_F(DesktopNativeServiceTest, HeadlessPoliciesAnswerEveryVideoOnceAfterTheDelay) {
    const struct {
        Answer policy;
        bool shown;
        CallBackStatus status;
        std::vector<std::string> analytics;
    } cases[] = {
        {Answer::Success, true, CallBackStatus::CALL_SUCCESS, {"100002", "100001", "100102"}},
        {Answer::Cancel, true, CallBackStatus::CALL_CANCEL, {"100002", "100001", "100101"}},
        {Answer::Fail, false, CallBackStatus::CALL_FALIED, {"100002", "100101"}},
        {Answer::LoadFail, false, CallBackStatus::CALL_LOADFALIED, {"100002"}},
        {Answer::Error, false, CallBackStatus::CALL_ERROR, {"100002"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.policy));
        Make(c.policy);
        ShowVideo();
        Frames(kAnswerFrames / 2);
        EXPECT_EQ(Find("RewardVideo") != nullptr, c.shown);
        EXPECT_TRUE(answers.empty()) << "answered before the delay";
        Frames(kAnswerFrames - kAnswerFrames / 2);
        EXPECT_EQ(answers, (std::vector<Answered>{{"4", c.status}}));
        EXPECT_EQ(Find("RewardVideo"), nullptr);
        EXPECT_EQ(AnalyticsIds(), c.analytics);
        Frames(kAnswerFrames);
        EXPECT_EQ(answers.size(), 1u);
    }
}

TEST_F(DesktopNativeServiceTest, AWatchedVideoRewardsOnlyAfterItsCountDown) {
    Make(Answer::Watch);
    ShowVideo();
    Frames(kAnswerFrames);
    ASSERT_NE(Find("RewardVideo"), nullptr);
    EXPECT_TRUE(answers.empty()) << "a watched video waits for its close button";
    EXPECT_FALSE(service->Overlay()->Watched());
    Press("RewardVideo/Picture");
    Press("RewardVideo/CloseButton");
    EXPECT_EQ(Find("RewardVideo"), nullptr);
    Frames(2);
    EXPECT_EQ(answers, (std::vector<Answered>{{"4", CallBackStatus::CALL_CANCEL}}));
    EXPECT_EQ(Delivered("OnVideoAdReward"), (std::vector<std::string>{"4#8#1002", "4#9#1002", "4#4#1002"}));
    EXPECT_EQ(AnalyticsIds(), (std::vector<std::string>{"100002", "100001", "100201", "100101"}));

    answers.clear();
    ShowVideo();
    Frames(2 * 60 + 1);
    EXPECT_TRUE(service->Overlay()->Watched());
    Press("RewardVideo/CloseButton");
    Frames(2);
    EXPECT_EQ(answers, (std::vector<Answered>{{"4", CallBackStatus::CALL_SUCCESS}}));
}

TEST_F(DesktopNativeServiceTest, OneFullScreenAdAtATime) {
    Make(Answer::Watch);
    ShowVideo("1001");
    platform->ShowAD(AdsType::AT_Interstitial, "3003", Recorder(), 0, 0);
    Frames(kAnswerFrames);
    EXPECT_EQ(answers, (std::vector<Answered>{{"3", CallBackStatus::CALL_FALIED}}));
    ASSERT_NE(Find("RewardVideo"), nullptr);
    EXPECT_EQ(Find("Interstitial"), nullptr);
    Press("RewardVideo/CloseButton");
    Frames(2);
    EXPECT_EQ(answers.back(), (Answered{"4", CallBackStatus::CALL_CANCEL}));
}

TEST_F(DesktopNativeServiceTest, InterstitialStaysUntilClosedByThePlayerOrTheGame) {
    Make(Answer::Watch);
    for (const bool byTheGame : {false, true}) {
        answers.clear();
        platform->ShowAD(AdsType::AT_Interstitial, "3002", Recorder(), 0, 0);
        Frames(kAnswerFrames);
        ASSERT_NE(Find("Interstitial"), nullptr);
        EXPECT_TRUE(answers.empty());
        if (byTheGame) {
            platform->CloseAd(AdsType::AT_Interstitial);
        } else {
            Press("Interstitial/CloseButton");
        }
        Frames(2);
        EXPECT_EQ(Find("Interstitial"), nullptr);
        EXPECT_EQ(answers, (std::vector<Answered>{{"3", CallBackStatus::CALL_SUCCESS}}));
    }
}

TEST_F(DesktopNativeServiceTest, BannersAndTheNativeAdArePlacedWithoutCoveringTheGame) {
    Make(Answer::Success);
    engine::Node& game = *m_Scene.CreateChild("Game");
    game.SetAnchorMin({0.0f, 0.0f});
    game.SetAnchorMax({1.0f, 1.0f});
    game.SetSizeDelta({0.0f, 0.0f});
    game.AddComponent<engine::Button>();
    service->HideLogo();
    platform->ShowAD(AdsType::AT_Banner_Bottom, "2001", nullptr, 0, 0);
    // Without a window the screen is the canvas: 1520 pixels from the top is 400 units up.
    platform->ShowAD(AdsType::AT_Native, "4001", nullptr, 540, 1520);
    const engine::Node* banner = service->Placeholders().Find(AdsType::AT_Banner_Bottom);
    const engine::Node* native = service->Placeholders().Find(AdsType::AT_Native);
    ASSERT_NE(banner, nullptr);
    ASSERT_NE(native, nullptr);
    const auto bannerCorners = banner->GetWorldCorners();
    EXPECT_FLOAT_EQ(bannerCorners[0].y, 0.0f);
    EXPECT_FLOAT_EQ(bannerCorners[2].y, AdPlaceholders::kBannerSize.y);
    const auto nativeCorners = native->GetWorldCorners();
    EXPECT_FLOAT_EQ((nativeCorners[1].x + nativeCorners[2].x) / 2.0f, 540.0f);
    EXPECT_FLOAT_EQ(nativeCorners[1].y, 400.0f);
    engine::InputModule input(m_Scene);
    EXPECT_EQ(input.Raycast({540.0f, 60.0f}), &game);
    EXPECT_EQ(input.Raycast({540.0f, 300.0f}), &game);

    platform->CloseAd(AdsType::AT_Banner_Bottom);
    platform->CloseAd(AdsType::AT_Native);
    EXPECT_EQ(service->Placeholders().Find(AdsType::AT_Banner_Bottom), nullptr);
    EXPECT_EQ(Find("Banner2"), nullptr);
    EXPECT_EQ(Find("NativeAd"), nullptr);
    Frames(1);
    EXPECT_EQ(Delivered("OnVideoAdReward"), (std::vector<std::string>{"2#8#2001", "5#8#4001"}));
}

TEST_F(DesktopNativeServiceTest, TheLaunchLogoCoversEverythingUntilHidden) {
    Make(Answer::Success);
    engine::Node& game = *m_Scene.CreateChild("Game");
    game.AddComponent<engine::Button>();
    engine::InputModule input(m_Scene);
    EXPECT_EQ(input.Raycast({540.0f, 960.0f}), Find(DesktopNativeService::kLogoNodeName));
    platform->HideLogo();
    EXPECT_EQ(Find(DesktopNativeService::kLogoNodeName), nullptr);
    EXPECT_EQ(input.Raycast({540.0f, 960.0f}), &game);
}

TEST_F(DesktopNativeServiceTest, HeadlessLoginMakesTheAccountOnceAndKeepsIt) {
    Make(Answer::Success);
    platform->Login(Recorder());
    Frames(kAnswerFrames);
    ASSERT_EQ(answers.size(), 1u);
    EXPECT_EQ(answers[0].status, CallBackStatus::CALL_SUCCESS);
    const std::optional<NetLoginData> saved = StandInAccount::Load(m_Dir.Path());
    ASSERT_TRUE(saved.has_value());
    EXPECT_EQ(answers[0].data, saved->OpenId() + "/微信用户");
    EXPECT_EQ(saved->OpenId().size(), 28u);
    EXPECT_EQ(saved->OpenId().front(), 'o');

    platform->Login(Recorder());
    Frames(kAnswerFrames);
    EXPECT_EQ(answers.back(), answers.front());
    EXPECT_NE(StandInAccount::MakeOpenId(), StandInAccount::MakeOpenId());
}

TEST_F(DesktopNativeServiceTest, AnUnreadableAccountIsReplaced) {
    std::ofstream(m_Dir.Path() / StandInAccount::kFileName) << "{not json";
    Make(Answer::Success);
    platform->Login(Recorder());
    Frames(kAnswerFrames);
    ASSERT_EQ(answers.size(), 1u);
    EXPECT_EQ(answers[0].status, CallBackStatus::CALL_SUCCESS);
    EXPECT_TRUE(log.Contains("can not be read"));
    EXPECT_TRUE(StandInAccount::Load(m_Dir.Path()).has_value());
}

TEST_F(DesktopNativeServiceTest, TheFirstLoginInAWindowAsksForTheNickname) {
    Make(Answer::Watch, true);
    platform->Login(Recorder());
    Frames(kAnswerFrames);
    ASSERT_NE(service->Dialog(), nullptr);
    EXPECT_TRUE(answers.empty());
    EXPECT_TRUE(host.textInput);
    // Typing goes to the dialog through the window's host.
    host.GetListener()->OnTextErase();
    host.GetListener()->OnTextErase();
    host.GetListener()->OnTextInput("小明");
    EXPECT_EQ(service->Dialog()->NickName(), "微信小明");
    Press("NicknameDialog/Panel/OkButton");
    EXPECT_EQ(Find("NicknameDialog"), nullptr);
    EXPECT_FALSE(host.textInput);
    Frames(2);
    const std::optional<NetLoginData> saved = StandInAccount::Load(m_Dir.Path());
    ASSERT_TRUE(saved.has_value());
    EXPECT_EQ(saved->NickName(), "微信小明");
    EXPECT_EQ(answers,
              (std::vector<Answered>{{saved->OpenId() + "/微信小明", CallBackStatus::CALL_SUCCESS}}));

    // Named once: the next login asks nothing.
    platform->Login(Recorder());
    Frames(kAnswerFrames);
    EXPECT_EQ(service->Dialog(), nullptr);
    EXPECT_EQ(answers.size(), 2u);
}

TEST_F(DesktopNativeServiceTest, ACancelledOrRefusedLoginAnswersEmptyAndMakesNoAccount) {
    for (const bool refused : {false, true}) {
        SCOPED_TRACE(refused);
        DesktopServiceSettings settings;
        settings.window = true;
        settings.login = refused ? Answer::Fail : Answer::Success;
        Make(settings);
        platform->Login(Recorder());
        if (!refused) Press("NicknameDialog/Panel/CancelButton");
        Frames(kAnswerFrames);
        EXPECT_EQ(answers, (std::vector<Answered>{{"none", CallBackStatus::CALL_FALIED}}));
        EXPECT_EQ(Delivered("LoginData"), std::vector<std::string>{""});
        EXPECT_FALSE(std::filesystem::exists(m_Dir.Path() / StandInAccount::kFileName));
    }
}

TEST_F(DesktopNativeServiceTest, ReturningToTheWindowShowsTheInterstitial) {
    Make(Answer::Watch);
    host.GetListener()->OnFocusChanged(true);
    Frames(2);
    EXPECT_EQ(Find("Interstitial"), nullptr) << "focus gained without a loss is no return";
    host.GetListener()->OnFocusChanged(false);
    host.GetListener()->OnFocusChanged(true);
    Frames(2);
    EXPECT_EQ(Delivered("EnterForeground").size(), 1u);
    ASSERT_NE(Find("Interstitial/Picture/Title"), nullptr);
    EXPECT_EQ(Delivered("OnVideoAdReward"), std::vector<std::string>{"3#8#3002"});
}

TEST_F(DesktopNativeServiceTest, PaymentVibrationChannelAndClipboard) {
    const struct {
        Answer pay;
        const char* text;
    } cases[] = {{Answer::Success, "7#1"}, {Answer::Cancel, "7#4"}, {Answer::Fail, "7#2"}};
    for (const auto& c : cases) {
        DesktopServiceSettings settings;
        settings.pay = c.pay;
        Make(settings);
        GMBillingInfo row;
        row.PayIdx = 7;
        platform->ToPay(row, Recorder());
        Frames(kAnswerFrames);
        EXPECT_EQ(Delivered("PaymentReturnData"), std::vector<std::string>{c.text});
        EXPECT_EQ(answers.size(), 1u);
    }
    service->Vibrate(100);
    service->Vibrate(1);
    service->Vibrate(10000);
    EXPECT_EQ(host.shakes, (std::vector<float>{0.3f, 0.05f, 1.0f}));
    EXPECT_EQ(platform->GetChannel(), "desk-channel");
    platform->CopyToClipboard("邀请码 42");
    EXPECT_EQ(host.clipboard, "邀请码 42");
}

}  // namespace

}  // namespace zorvek
