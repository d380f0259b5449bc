/*
 * Checks how the player service loads, changes, saves and uploads the player record, and how a
 * login merges the server's values into it. No server takes part: replies are put into the command
 * queue as text, and time-outs come from moving the hand-stepped clock. Requests are checked
 * through the captured log and saves through the stored JSON. Notifications wait on the shared bus
 * until it is updated, so tests collect them with a call that first runs the bus.
 */
#include "server/player_service.h"

#include <gtest/gtest.h>

#include <any>
#include <optional>
#include <string>
#include <vector>

#include "data/store/constant_data_key.h"
#include "data/store/data_access_manager.h"
#include "engine/json_record.h"
#include "engine/kv_store.h"
#include "events/constant_notification.h"
#include "events/gm_event_args.h"
#include "events/gm_notification.h"
#include "framework/event/event_handler.h"
#include "framework/variable/variable_any.h"
#include "net_test_support.h"
#include "server/command_service.h"
#include "server/net_data.h"
#include "server/server_settings.h"
#include "support/log_capture.h"
#include "util/gm_time_utils.h"

namespace zorvek {
namespace {

namespace Notification = Constant::Notification;

// A notification cut down to what can be compared. An empty flag means that the user data held no
// bool, which keeps that case apart from false.
struct Fired {
    int id;
    std::string key;
    std::optional<bool> flag;

    friend bool operator==(const Fired&, const Fired&) = default;
};

const Fired kMoney{Notification::EventId_RefreshMoney, "", std::nullopt};
const Fired kBonus{Notification::EventId_RefreshBonus, "", std::nullopt};
const Fired kPlayer{Notification::EventId_PlayerInfo, "", std::nullopt};
Fired LoginFinish(bool success) {
    return {Notification::EventId_Loading, "LoginFinish", success};
}

// The service sits in an optional so that one test can start it several times over the same store.
// Being the last member, it is destroyed first, while the clock and the data directory still
// exist.
class PlayerServiceTest : public ::testing::Test {
  protected:
    PlayerServiceTest() {
        // Runs before subscribing, so notifications caused by an earlier test's leftover commands
        // are not recorded here.
        test::FailPendingCommands(mClock);
        for (int id : {Notification::EventId_Loading, Notification::EventId_RefreshMoney,
                       Notification::EventId_RefreshBonus, Notification::EventId_PlayerInfo}) {
            test::SharedBus().Subscribe(id, framework::EventHandler(this, &PlayerServiceTest::OnEvent));
        }
    }
    ~PlayerServiceTest() override {
        // While the services that the handlers reach are still alive.
        test::FailPendingCommands(mClock);
        for (int id : {Notification::EventId_Loading, Notification::EventId_RefreshMoney,
                       Notification::EventId_RefreshBonus, Notification::EventId_PlayerInfo}) {
            // The bus outlives the fixture, so a handler left on it would be called on a destroyed
            // object.
            test::SharedBus().Unsubscribe(id, framework::EventHandler(this, &PlayerServiceTest::OnEvent));
        }
        // The id is shared by the whole process; a value left here would break a later test that
        // expects a new player's empty one.
        NetData::PlayerId.clear();
    }

    void OnEvent(const void*, const framework::GameEventArgs& e) {
        // The cast relies on the four subscribed ids being fired with GMEventArgs.
        const auto& args = static_cast<const GMEventArgs&>(e);
        mFired.push_back({args.Id(), args.EventType, framework::ReadBool(args.UserData)});
    }
    // A fresh start of the service: what the previous one left pending is failed first, while it
    // is still there to take the calls.
    PlayerService& Start() {
        test::FailPendingCommands(mClock);
        mService.emplace();
        mService->InitData();
        // Drops what the old service reported while its commands were failed; that was already
        // delivered and would mix with the new start's events.
        mFired.clear();
        return *mService;
    }
    std::vector<Fired> TakeFired() {
        test::SharedBus().Update();
        return std::exchange(mFired, {});
    }
    static std::string Stored() { return engine::KvStore::Shared().GetString(Constant::DataKey::UserData); }
    static void Store(const GMUserData& record) {
        DataAccessManager::SaveData(Constant::DataKey::UserData, record, false);
    }

    // Logs in and answers with the reply data `data`, or lets the command time out when empty.
    void LoginWith(PlayerService& service, const std::string& data) {
        service.RequestUserLogin(0);
        // Sending uses the current serial and then raises it: with the counter at 5 the login
        // carries 5 and leaves 6, so the reply must name 6 - 1.
        const std::string serial = std::to_string(NetData::m_currentIndex - 1);
        if (data.empty()) {
            mClock.Advance(CommandService::TIMEOUT + 1);
        } else {
            CommandService::Instance().AddExecuteCommand(
                R"({"responseMsg":{"command":"playerLogin","timestamp":)" + serial + R"(,"data":)" + data +
                "}}");
        }
        // Handles the reply or the time-out, whichever was set up. The notifications that follow
        // stay on the bus until TakeFired.
        CommandService::Instance().ExecuteCommand();
    }

    test::TempDataDir mDataDir;
    test::ManualMillis mClock;
    std::vector<Fired> mFired;
    std::optional<PlayerService> mService;
};

TEST_F(PlayerServiceTest, FirstStartMakesANewRecordAndLogsItIn) {
    test::LogCapture log;
    PlayerService& service = Start();
    EXPECT_EQ(service.UserData(), GMUserData());
    EXPECT_EQ(NetData::PlayerId, "");
    service.RequestUserLogin(0);
    EXPECT_TRUE(log.Contains(R"(playerLogin.action?requestMsg={"command":"playerLogin",)"));
    EXPECT_TRUE(log.Contains(R"("data":)" + engine::ToJson(GMUserData()) + R"(,"deviceId":)"));
    EXPECT_TRUE(log.Contains(R"("playerId":"",)"));
}

TEST_F(PlayerServiceTest, StartLoadsTheStoredRecord) {
    GMUserData stored;
    stored.SetPlayerId("P7");
    stored.SetMoney(1230);
    Store(stored);
    PlayerService& service = Start();
    EXPECT_EQ(service.UserData(), stored);
    EXPECT_EQ(NetData::PlayerId, "P7");
    EXPECT_EQ(service.GetCurrentMoneyText(), "12.3");
}

TEST_F(PlayerServiceTest, MoneyTextIsYuanInShortestForm) {
    PlayerService& service = Start();
    // Amounts are kept in cents and trailing zeros are dropped: 1230 gives 12.3, 1200 gives 12
    // with no point, and 5 is padded to 0.05.
    const std::pair<int, const char*> cases[] = {
        {1234, "12.34"}, {1230, "12.3"}, {1200, "12"}, {5, "0.05"}, {0, "0"}};
    for (const auto& [cents, text] : cases) {
        service.UserData().SetMoney(cents);
        EXPECT_EQ(service.GetCurrentMoneyText(), text);
    }
}

TEST_F(PlayerServiceTest, AddMoneyCountsCreditsAndWithdrawals) {
    struct Case {
        int cent;
        int money;
        int total;
        int withdrawals;
    };
    // Starting from 100 cents, 100 in total, no withdrawal.
    const Case cases[] = {{25, 125, 125, 0}, {-30, 70, 100, 1}, {0, 100, 100, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.cent);
        // Later starts load what the previous case saved, so all three values are set again.
        PlayerService& service = Start();
        service.UserData().SetMoney(100);
        service.UserData().SetTotalMoney(100);
        service.UserData().SetNewPlayerCash(0);
        // A credit of 25 raises money and total to 125. Taking 30 leaves money at 70 and the total
        // at 100, and counts one withdrawal. Zero changes no value but still saves and fires.
        service.AddMoney(c.cent);
        EXPECT_EQ(service.GetMoney(), c.money);
        EXPECT_EQ(service.UserData().TotalMoney(), c.total);
        EXPECT_EQ(service.UserData().NewPlayerCash(), c.withdrawals);
        EXPECT_EQ(Stored(), engine::ToJson(service.UserData()));
        EXPECT_EQ(TakeFired(), std::vector<Fired>{kMoney});
    }
}

TEST_F(PlayerServiceTest, UnchangedBonusCountNeitherSavesNorFires) {
    PlayerService& service = Start();
    service.SetPassLevelBonus(2);
    EXPECT_EQ(TakeFired(), std::vector<Fired>{kBonus});
    service.UserData().SetScore(99);  // not saved yet: shows whether the next call saves
    service.SetPassLevelBonus(2);
    EXPECT_TRUE(TakeFired().empty());
    EXPECT_EQ(Stored().find(R"("mScore":99)"), std::string::npos);
    // 2 + 1 = 3 is a change, so the whole record is written and the unsaved score of 99 goes with
    // it.
    service.AddPassLevelBonus(1);
    EXPECT_EQ(service.UserData().PassLevelBonus(), 3);
    EXPECT_NE(Stored().find(R"("mPassLevelBonus":3,"mScore":99)"), std::string::npos);
}

TEST_F(PlayerServiceTest, NewTutorialStepIsUploadedAndEveryStepSaved) {
    test::LogCapture log;
    PlayerService& service = Start();
    // A new record already stands at step 0, so nothing is uploaded, but the record is still
    // saved.
    service.SetGuideStep(0);
    EXPECT_FALSE(log.Contains("uploadData.action"));
    EXPECT_TRUE(engine::KvStore::Shared().HasKey(Constant::DataKey::UserData));
    service.SetGuideStep(3);
    EXPECT_TRUE(log.Contains(
        R"("data":{"mType":"1","mData":{"mPlayerId":"","mNickName":"","mIconUrl":"","mGuideStep":3,)"));
    EXPECT_NE(Stored().find(R"("mGuideStep":3)"), std::string::npos);

    service.SetLevel(6);
    service.AddScore(45);
    EXPECT_NE(Stored().find(R"("mScore":45,"mLevel":6)"), std::string::npos);
    EXPECT_TRUE(TakeFired().empty());
}

TEST_F(PlayerServiceTest, LoginTakesTheServersValues) {
    test::LogCapture log;
    GMUserData stored;
    stored.SetGuideStep(4);
    stored.SetTotalMoney(500);
    stored.SetPassLevelBonus(1);
    Store(stored);
    PlayerService& service = Start();
    LoginWith(
        service,
        R"({"mPlayerId":"P5","mDailyCash":9,"mLastLoginTime":3,"mNewUser":true,"mMoney":321,"mOpenId":"o5",)"
        R"("mNewPlayerCash":2,"mPassLevelBonus":3,"mScore":40,"mLevel":7,"mNickName":"n5","mIconUrl":"i5"})");

    const GMUserData& record = service.UserData();
    EXPECT_EQ(NetData::PlayerId, "P5");
    EXPECT_EQ(record.PlayerId(), "P5");
    EXPECT_EQ(record.Money(), 321);
    // The reply holds no mTotalMoney, so the stored 500 stays.
    EXPECT_EQ(record.TotalMoney(), 500);
    EXPECT_EQ(record.NewPlayerCash(), 2);
    EXPECT_EQ(record.PassLevelBonus(), 3);
    EXPECT_EQ(record.Score(), 40);
    EXPECT_EQ(record.Level(), 7);
    EXPECT_EQ(record.OpenID(), "o5");
    EXPECT_EQ(record.NickName(), "n5");
    EXPECT_EQ(record.IconUrl(), "i5");
    // mNewUser is true in the reply, which sets the stored step 4 back to 0.
    EXPECT_EQ(record.GuideStep(), 0);
    EXPECT_EQ(Stored(), engine::ToJson(record));
    EXPECT_TRUE(log.Contains("info:[Zorvek] UserData.PlayerId:P5"));
    EXPECT_TRUE(log.Contains("info:[Zorvek] 400105"));
    // The first kBonus comes from the bonus count going from 1 to 3; the refreshes after it belong
    // to the login itself.
    EXPECT_EQ(TakeFired(), (std::vector<Fired>{kBonus, kPlayer, kMoney, kBonus, LoginFinish(true)}));
}

TEST_F(PlayerServiceTest, ReturningPlayerKeepsTheTutorialStep) {
    GMUserData stored;
    stored.SetGuideStep(4);
    Store(stored);
    PlayerService& service = Start();
    LoginWith(service, R"({"mPlayerId":"P5","mNewUser":false,"mLevel":2})");
    EXPECT_EQ(service.UserData().GuideStep(), 4);
    // The reply names no bonus count and the stored one is 0, so the extra kBonus at the front is
    // missing.
    EXPECT_EQ(TakeFired(), (std::vector<Fired>{kPlayer, kMoney, kBonus, LoginFinish(true)}));
}

TEST_F(PlayerServiceTest, FailedLoginOnlyReportsTheFailure) {
    // The first reply carries an error code; the empty text makes LoginWith let the command time
    // out. Both must leave the record and the store as they were.
    for (const char* reply : {R"({"error":104})", ""}) {
        SCOPED_TRACE(reply);
        GMUserData stored;
        stored.SetPlayerId("P1");
        stored.SetMoney(80);
        Store(stored);
        PlayerService& service = Start();
        LoginWith(service, reply);
        EXPECT_EQ(service.UserData(), stored);
        EXPECT_EQ(Stored(), engine::ToJson(stored));
        EXPECT_EQ(TakeFired(), std::vector<Fired>{LoginFinish(false)});
    }
}

TEST_F(PlayerServiceTest, LookupRefreshesWhateverTheOutcome) {
    PlayerService& service = Start();
    service.GetNetData();
    mClock.Advance(CommandService::TIMEOUT + 1);
    CommandService::Instance().ExecuteCommand();
    EXPECT_EQ(TakeFired(), (std::vector<Fired>{kMoney, kBonus}));
}

TEST_F(PlayerServiceTest, DailyResetsNeedServerTimeWhenTheBuildAsks) {
    PlayerService& service = Start();
    // Leaves no server time set, which the IsWhenSuccess check with IsUseNetTime on depends on.
    GMTimeUtils::CheckNowTime();
    ServerSettings settings;
    const ServerSettings::Source previous = ServerSettings::SetSource([&settings] { return settings; });
    settings.IsUseNetTime = false;
    EXPECT_TRUE(service.IsWhenSuccess());
    settings.IsUseNetTime = true;
    EXPECT_FALSE(service.IsWhenSuccess());
    GMTimeUtils::SetNetTime(1'700'000'000);
    EXPECT_TRUE(service.IsWhenSuccess());
    GMTimeUtils::CheckNowTime();
    // The source reads the local settings by reference, so it is replaced before they go out of
    // scope.
    ServerSettings::SetSource(previous);
}

}  // namespace
}  // namespace zorvek
