/*
 * Runs the bridge on the default bodies of the platform interface, with no fake in between. The
 * fixture registers the component and starts the game entry, because the default bodies send their
 * answers back through that entry to the waiting handler. Answers arrive before the request
 * returns, so the tests check them on the next line. The last test leaves the entry unstarted and
 * expects the answers to be dropped.
 */
#include "platform/platform_interface.h"

#include <gtest/gtest.h>

#include <any>
#include <optional>
#include <string>
#include <vector>

#include "data/store/data_access_manager.h"
#include "data/tables/gm_billing_info.h"
#include "engine/data_dir.h"
#include "engine/kv_store.h"
#include "engine/node.h"
#include "framework/framework_registry.h"
#include "platform/ios_component.h"
#include "platform/platform_component.h"
#include "platform_trace.h"
#include "server/net_login_data.h"
#include "server/player_service.h"
#include "startup/config_component.h"
#include "startup/game_entry.h"
#include "support/log_capture.h"
#include "support/temp_dir.h"

namespace zorvek {

namespace {

using zorvek::test::LogCapture;

// Without a native side the bridge runs on the default bodies, reached through the game entry.
class PlatformDefaultsTest : public ::testing::Test {
  protected:
    // The data directory and the store are set before the components are added, and the entry is
    // started once both are registered.
    void SetUp() override {
        engine::DataDir::Set(m_Dir.Path());
        DataAccessManager::SetStore(&m_Store);
        m_Platform = m_Registry.Add<PlatformComponent>();
        m_Config = m_Registry.Add<ConfigComponent>();
        GameEntry::Start(m_Registry, m_Scene);
    }
    // Clears the global pointers and paths while the fixture's members still exist; they are
    // destroyed only after this.
    void TearDown() override {
        GameEntry::Clear();
        DataAccessManager::SetStore(nullptr);
        engine::DataDir::Set({});
    }

    std::vector<std::string> AnalyticsIds() const { return test::AnalyticsIds(m_Log.traceLines); }

    zorvek::test::TempDir m_Dir;
    engine::KvStore m_Store{":memory:"};
    LogCapture m_Log{LogCapture::Trace::On};
    framework::FrameworkRegistry m_Registry;
    engine::Node m_Scene{"Scene"};
    PlatformComponent* m_Platform = nullptr;
    ConfigComponent* m_Config = nullptr;
};

// The implementation never sees the handler, so the component must store it before making the
// call. Otherwise an answer given at once would find nobody waiting.
TEST_F(PlatformDefaultsTest, RewardedVideoIsWatchedAtOnce) {
    std::optional<CallBackStatus> status;
    std::any adType;
    m_Platform->ShowAD(
        AdsType::AT_RewardVideo, "1001",
        [&](const std::any& data, CallBackStatus s) {
            adType = data;
            status = s;
        },
        0, 0);
    ASSERT_EQ(status, CallBackStatus::CALL_SUCCESS);
    EXPECT_EQ(std::any_cast<int>(adType), 4);
    EXPECT_EQ(AnalyticsIds(), (std::vector<std::string>{"100002", "100102"}));
    EXPECT_FALSE(m_Platform->HasCallBack("AD_1001"));
}

// The open id is the device's identifier from the config component and the name is the one the
// player service holds; the icon stays empty.
TEST_F(PlatformDefaultsTest, LoginAnswersWithTheDeviceAndThePlayersName) {
    PlayerService::Instance().UserData().SetNickName("小明");
    std::optional<NetLoginData> record;
    std::optional<CallBackStatus> status;
    m_Platform->Login([&](const std::any& data, CallBackStatus s) {
        if (const auto* login = std::any_cast<NetLoginData>(&data)) record = *login;
        status = s;
    });
    ASSERT_EQ(status, CallBackStatus::CALL_SUCCESS);
    ASSERT_TRUE(record.has_value());
    EXPECT_EQ(record->OpenId(), m_Config->DeviceUniqueIdentifier());
    EXPECT_FALSE(record->OpenId().empty());
    EXPECT_EQ(record->NickName(), "小明");
    EXPECT_EQ(record->Icon(), "");
}

// The payment answer carries the row's own number, 12, back as an int.
TEST_F(PlatformDefaultsTest, PaymentSucceedsAtOnceAndTheRestAnswersNothing) {
    GMBillingInfo row;
    row.PayIdx = 12;
    std::optional<int> payId;
    m_Platform->ToPay(row, [&](const std::any& data, CallBackStatus s) {
        EXPECT_EQ(s, CallBackStatus::CALL_SUCCESS);
        payId = std::any_cast<int>(data);
    });
    EXPECT_EQ(payId, 12);

    IOSComponet ios;
    EXPECT_FALSE(ios.IsIphoneX());
    EXPECT_EQ(ios.GetChannel(), "");
    EXPECT_FALSE(ios.JoinQQGroup("group"));
}

// With no entry started there is no component to answer to: each of the two requests may leave a
// warning but must not crash.
TEST(PlatformDefaultsWithoutEntryTest, AnswersWithoutAComponentAreDroppedWithAWarning) {
    LogCapture log{LogCapture::Trace::On};
    PlatformInterface platform;
    platform.ShowAd(4, "1001", 0, 0);
    platform.ToPay(1, 0);
    ASSERT_EQ(log.lines.size(), 2u);
    for (const auto& line : log.lines) EXPECT_EQ(line.rfind("warning:", 0), 0u) << line;
}

}  // namespace

}  // namespace zorvek
