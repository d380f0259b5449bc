/*
 * Feeds literal reply texts to the command handler and checks the record each command name yields,
 * then the game clock set by a time reply and the request text of an upload. The handler is one
 * shared instance, so the tests that start from Instance() finish with FailPendingCommands and
 * leave no command waiting for later tests. Log capture serves where the outcome is a message or a
 * sent request.
 */
#include "server/command_handler.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "net_test_support.h"
#include "server/command_service.h"
#include "server/gm_user_data.h"
#include "server/net_array.h"
#include "server/net_bonus_value.h"
#include "server/net_cash_log.h"
#include "server/net_int_value.h"
#include "server/net_player_data.h"
#include "server/net_string_value.h"
#include "support/log_capture.h"
#include "util/gm_time_utils.h"

namespace zorvek {
namespace {

// Get gives null when the held record has another type, so this checks the type alone and leaves
// the value unread.
template <typename T>
bool Holds(const NetObject& data) {
    return data.Get<T>() != nullptr;
}

TEST(CommandHandlerTest, DecodesEachCommandIntoItsReplyRecord) {
    struct Case {
        const char* command;
        const char* data;
        std::function<bool(const NetObject&)> check;
    };
    // The reply type depends on the command name, not on the text: uploadData and findData keep
    // the raw JSON as a string, getCash gives a list, and findMail succeeds while leaving no value
    // at all.
    const Case cases[] = {
        {"outCash", R"({"value":3})", [](const NetObject& d) { return d.Get<NetIntValue>()->Value() == 3; }},
        {"checkMail", R"({"value":1})", Holds<NetIntValue>},
        {"playerLogin", R"({"mPlayerId":"P1","mNewUser":true})",
         [](const NetObject& d) { return d.Get<NetPlayerData>()->mNewUser; }},
        {"time", R"({"value":"17"})",
         [](const NetObject& d) { return d.Get<NetStringValue>()->Value() == "17"; }},
        {"getCash", R"({"bId":1,"value":[{"mMoney":30}]})",
         [](const NetObject& d) { return d.Get<NetArray<NetCashLog>>()->Get(0).mMoney == 30; }},
        {"addCash", R"({"mMoney":25,"mWalletId":"W"})",
         [](const NetObject& d) { return d.Get<NetBonusValue>()->mWalletId == "W"; }},
        {"doubleCash", R"({"error":2})",
         [](const NetObject& d) { return d.Get<NetBonusValue>()->Error() == 2; }},
        {"uploadData", R"({"value":1})",
         [](const NetObject& d) { return *d.Get<std::string>() == R"({"value":1})"; }},
        {"findData", R"({"mScore":5})", Holds<std::string>},
        {"findMail", R"({"value":1})", [](const NetObject& d) { return !d.HasValue(); }},
    };
    test::TempDataDir dataDir;
    test::ManualMillis clock;
    CommandHandler& handler = CommandHandler::Instance();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.command);
        // The handler is called directly, without a service or a callback, so the decoded record
        // is read straight from ResponseData.
        NetData nd(c.command, {}, nullptr, false, true);
        ASSERT_TRUE(handler.ExecuteCommand(nd, c.data));
        EXPECT_TRUE(c.check(nd.ResponseData));
    }
    // The amount is quoted here, so it is a string where the record needs a number, and decoding
    // reports failure.
    NetData wrong("addCash", {}, nullptr, false, true);
    EXPECT_FALSE(handler.ExecuteCommand(wrong, R"({"mMoney":"25"})"));
    // Replies reach the handler only while it is the installed decoder, so this checks that it is
    // registered as such.
    EXPECT_EQ(CommandDelegate::Delegate(), &handler);
    test::FailPendingCommands(clock);
}

TEST(CommandHandlerTest, ServerTimeReplySetsTheGameClock) {
    test::LogCapture log;
    GMTimeUtils::CheckNowTime();
    // Two replies that must not set the clock: a good number from a failed call, and "17e8", which
    // equals 1700000000 as a number but is not written as plain digits.
    CommandHandler::OnServerTime(CallBackStatus::CALL_FALIED, NetStringValue("1700000000"));
    CommandHandler::OnServerTime(CallBackStatus::CALL_SUCCESS, NetStringValue("17e8"));
    EXPECT_FALSE(GMTimeUtils::IsNetTime());
    EXPECT_TRUE(log.Contains("error:The server time '17e8' is not a whole number of seconds."));

    CommandHandler::OnServerTime(CallBackStatus::CALL_SUCCESS, NetStringValue("1700000000"));
    EXPECT_TRUE(GMTimeUtils::IsNetTime());
    // 1700000000 is 22:13 UTC on 14 November 2023, so the expected text shows the clock running
    // eight hours ahead of UTC.
    EXPECT_EQ(GMTimeUtils::CurrentNetTime().ToString("yyyy-MM-dd HH:mm"), "2023-11-15 06:13");
    GMTimeUtils::CheckNowTime();
}

TEST(CommandHandlerTest, UploadSendsTheKindAndTheRecord) {
    test::TempDataDir dataDir;
    test::ManualMillis clock;
    test::LogCapture log;
    GMUserData record;
    record.SetLevel(4);
    CommandHandler::Instance().UploadData("1", record);
    // The request is matched in pieces because the text between them, such as the serial number
    // and the device id, is not fixed by this test.
    EXPECT_TRUE(log.Contains(R"(uploadData.action?requestMsg={"command":"uploadData",)"));
    EXPECT_TRUE(log.Contains(R"("data":{"mType":"1","mData":{"mPlayerId":"","mNickName":"",)"));
    EXPECT_TRUE(log.Contains(R"("mLevel":4,"mOpenId":""}},)"));
    test::FailPendingCommands(clock);
}

}  // namespace
}  // namespace zorvek
