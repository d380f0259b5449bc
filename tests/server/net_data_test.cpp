/*
 * Pins down the exact text of requests and records and what a command keeps of its reply. Records
 * are compared as whole JSON strings, so key order and defaults count as much as values. Serialize
 * wraps a command's record in an envelope with serial, device, player and version, and DeSerialize
 * turns reply text into ResponseData. The serial counter and the player id are static, so the
 * fixture sets both before each test, and a known device id and a manual clock make the results
 * repeatable.
 */
#include "server/net_data.h"

#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <string>

#include "engine/device.h"
#include "gameserver/body_codec.h"
#include "net_test_support.h"
#include "server/application_version.h"
#include "server/gm_user_data.h"
#include "server/net_array.h"
#include "server/net_bonus_value.h"
#include "server/net_cash_log.h"
#include "server/net_int_value.h"
#include "server/net_login_data.h"
#include "server/net_player_data.h"
#include "server/net_string_value.h"
#include "server/upload_data.h"

namespace zorvek {
namespace {

constexpr const char* kDeviceId = "0123456789abcdef0123456789abcdef";

class NetDataTest : public ::testing::Test {
  protected:
    NetDataTest() {
        // The temporary stream closes at the end of this statement, so the file is complete before
        // a test reads it. The line break is not part of the id: the envelope test expects the id
        // without it.
        std::ofstream(mDataDir.Path() / "device_id") << kDeviceId << '\n';
        NetData::m_currentIndex = 1;
        NetData::PlayerId = "P1";
    }
    ~NetDataTest() override { NetData::PlayerId.clear(); }

    // A command made as the n-th of the run.
    static NetData MakeAt(int serial, std::string command, NetObject data = {}) {
        // Sets the shared counter, from which the constructor takes its number, so a command made
        // right after this one would get serial + 1.
        NetData::m_currentIndex = serial;
        return NetData(std::move(command), std::move(data), nullptr, false, true);
    }

    test::TempDataDir mDataDir;
    test::ManualMillis mClock;
};

TEST_F(NetDataTest, NewPlayerRecordHasTheSavedForm) {
    const GMUserData record;
    // A new player starts at level 1 while the other numbers start at 0.
    EXPECT_EQ(engine::ToJson(record),
              R"({"mPlayerId":"","mNickName":"","mIconUrl":"","mGuideStep":0,"mMoney":0,"mTotalMoney":0,)"
              R"("mNewPlayerCash":0,"mPassLevelBonus":0,"mScore":0,"mLevel":1,"mOpenId":""})");

    GMUserData read;
    // The unknown key is skipped without making the read fail.
    ASSERT_TRUE(engine::FromJson(R"({"mPlayerId":"P9","mMoney":120,"mOpenId":"o1","mUnknown":3})", read));
    EXPECT_EQ(read.PlayerId(), "P9");
    EXPECT_EQ(read.Money(), 120);
    EXPECT_EQ(read.OpenID(), "o1");
    EXPECT_EQ(read.Level(), 1);  // absent keys keep their defaults
}

TEST_F(NetDataTest, RecordsWriteTheirFieldsBaseFirst) {
    NetBonusValue bonus;
    bonus.mMoney = 25;
    bonus.mWalletId = "W1";
    NetArray<NetCashLog> logs;
    logs.Value().resize(1);
    logs.Value()[0].mMoney = 30;
    UploadData<NetIntValue> upload;
    upload.SetType("1");
    upload.SetData(NetIntValue(4));

    // The error field comes from the shared base and is written first, even in the records nested
    // in a list or an upload. The list and the upload wrapper have no error field of their own.
    EXPECT_EQ(engine::ToJson(NetIntValue(3)), R"({"error":0,"value":3})");
    EXPECT_EQ(engine::ToJson(NetStringValue("W7")), R"({"error":0,"value":"W7"})");
    EXPECT_EQ(engine::ToJson(bonus), R"({"error":0,"mMoney":25,"mPassLevelBonus":0,"mWalletId":"W1"})");
    EXPECT_EQ(engine::ToJson(logs), R"({"bId":0,"value":[{"error":0,"mMoney":30,"mType":0,"mOutTime":""}]})");
    EXPECT_EQ(engine::ToJson(upload), R"({"mType":"1","mData":{"error":0,"value":4}})");
    EXPECT_EQ(engine::ToJson(NetLoginData("o1", "n")),
              R"({"error":0,"openid":"o1","name":"n","iconurl":""})");
    // A blank login reply has level 0, unlike the level 1 of a new GMUserData.
    EXPECT_EQ(engine::ToJson(NetPlayerData()),
              R"({"error":0,"mPlayerId":"","mDailyCash":0,"mLastLoginTime":0,"mNewUser":false,"mMoney":0,)"
              R"("mOpenId":"","mNewPlayerCash":0,"mPassLevelBonus":0,"mScore":0,"mLevel":0,"mNickName":"",)"
              R"("mIconUrl":""})");
}

TEST_F(NetDataTest, ListReplyWithoutListCountsZero) {
    NetArray<NetCashLog> logs;
    // A reply with no "value" key still reads successfully and counts as an empty list, so callers
    // can loop over Count without a separate check.
    ASSERT_TRUE(engine::FromJson(R"({"bId":2})", logs));
    EXPECT_EQ(logs.Count(), 0);
    ASSERT_TRUE(
        engine::FromJson(R"({"bId":2,"value":[{"mMoney":30,"mType":1,"mOutTime":"2024.3.5"}]})", logs));
    ASSERT_EQ(logs.Count(), 1);
    EXPECT_EQ(logs.Get(0).mOutTime, "2024.3.5");
}

TEST_F(NetDataTest, SerialNumbersRunAcrossAllCommands) {
    NetData::m_currentIndex = 1;
    const NetData first("time", {}, nullptr, false, true);
    const NetData second("playerLogin", GMUserData(), nullptr, false, true);
    const NetData third("time", {}, nullptr, false, true);
    // One counter serves all names: the two time commands get 1 and 3 because the login between
    // them took 2. The counter itself holds the next number to give out.
    EXPECT_EQ(first.Index, 1);
    EXPECT_EQ(second.Index, 2);
    EXPECT_EQ(third.Index, 3);
    EXPECT_EQ(NetData::m_currentIndex, 4);
    EXPECT_EQ(second.CommandKey, "command");
    EXPECT_EQ(second.RequestStatus, ERequestStatus::RS_MYDATA);
    EXPECT_EQ(second.RequestConnectType, ERequestConnectType::RCT_Http);
}

TEST_F(NetDataTest, EnvelopeHasTheFixedKeyOrder) {
    NetData bonus = MakeAt(9, "addCash", NetIntValue(3));
    EXPECT_EQ(
        bonus.Serialize(),
        std::string(R"({"command":"addCash","timestamp":"9","channelId":"","data":{"error":0,"value":3},)") +
            R"("deviceId":")" + kDeviceId + R"(","playerId":"P1","version":")" +
            std::string(kApplicationVersion) + R"("})");

    // A command without a record sends an empty object as its data, not null and not a missing
    // key.
    NetData time = MakeAt(1, "time");
    EXPECT_NE(time.Serialize().find(R"("data":{},)"), std::string::npos);
}

TEST_F(NetDataTest, SerializeStampsTheSendingTime) {
    NetData nd = MakeAt(1, "time");
    const std::int64_t made = nd.Time;
    // The constructor already set Time; Serialize overwrites it with the current time, so the gap
    // equals the clock step.
    mClock.Advance(1234);
    nd.Serialize();
    EXPECT_EQ(nd.Time, made + 1234);
}

TEST_F(NetDataTest, ClosingBracketsTravelAsHashBracket) {
    GMUserData record;
    record.SetNickName("a]b");
    NetData login = MakeAt(2, "playerLogin", record);
    const std::string text = login.Serialize();
    // Each ] travels as the pair #[, so the name a]b becomes a#[b and no ] is left in the text.
    // RestoreBrackets, used in the next test, turns the pair back.
    EXPECT_NE(text.find(R"("mNickName":"a#[b")"), std::string::npos);
    EXPECT_EQ(text.find(']'), std::string::npos);
}

// Inserted texts are escaped: a quote or backslash in any of them cannot end its string early
// and add or change members.
TEST_F(NetDataTest, InsertedTextsAreEscaped) {
    struct Case {
        const char* playerId;
        const char* channelId;
        const char* command;
    };
    const Case cases[] = {
        {R"(P1","version":"9)", "", "addCash"},
        {R"(P\)", R"(c"h)", "addCash"},
        {"P1", "", R"(add"Cash\)"},
        {"P\n1\x01", "", "addCash"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.playerId);
        NetData::PlayerId = c.playerId;
        NetData nd = MakeAt(5, c.command, NetIntValue(1));
        // Set after construction, which works because the envelope is only built in Serialize.
        nd.ChannelId = c.channelId;
        const nlohmann::ordered_json envelope =
            nlohmann::ordered_json::parse(gameserver::RestoreBrackets(nd.Serialize()));
        // Seven members and unchanged values show that each text stayed inside its own string.
        EXPECT_EQ(envelope.size(), 7u);
        EXPECT_EQ(envelope["playerId"], c.playerId);
        EXPECT_EQ(envelope["channelId"], c.channelId);
        EXPECT_EQ(envelope["command"], c.command);
        EXPECT_EQ(envelope["version"], std::string(kApplicationVersion));
    }
}

TEST_F(NetDataTest, SpecialRequestForms) {
    // The fourth argument marks the command as queued, and such a command serializes to an empty
    // text.
    NetData queued("addCash", NetIntValue(1), nullptr, true, true);
    EXPECT_EQ(queued.Serialize(), "");

    NetData ready = MakeAt(3, "addCash", NetIntValue(1));
    // Text that is already prepared is returned as it stands, without an envelope.
    ready.SerializedStr = "prepared";
    EXPECT_EQ(ready.Serialize(), "prepared");

    NetData bare = MakeAt(4, "addCash", NetIntValue(2));
    // With its own URL set, a command sends only its record, without the envelope.
    bare.UrlStr = "http://example.invalid/";
    EXPECT_EQ(bare.Serialize(), R"({"error":0,"value":2})");
}

TEST_F(NetDataTest, DeSerializeFillsOrKeepsTheReply) {
    NetData nd = MakeAt(7, "addCash");
    // Empty text counts as success and leaves no record, so a true result alone does not mean that
    // there is data. A record of the wrong shape returns false and also leaves nothing behind.
    EXPECT_TRUE(nd.DeSerialize<NetBonusValue>(""));
    EXPECT_FALSE(nd.ResponseData.HasValue());

    EXPECT_FALSE(nd.DeSerialize<NetBonusValue>(R"({"mMoney":"lots"})"));
    EXPECT_FALSE(nd.ResponseData.HasValue());

    ASSERT_TRUE(nd.DeSerialize<NetBonusValue>(R"({"mMoney":25,"mWalletId":"W1","extra":[1]})"));
    const auto* bonus = nd.ResponseData.Get<NetBonusValue>();
    ASSERT_NE(bonus, nullptr);
    EXPECT_EQ(bonus->mMoney, 25);
    EXPECT_EQ(bonus->mWalletId, "W1");
    // The record can be fetched only as the type it was decoded into; another type gives null.
    EXPECT_EQ(nd.ResponseData.Get<NetIntValue>(), nullptr);
}

}  // namespace
}  // namespace zorvek
