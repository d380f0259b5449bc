/*
 * Drives a game server over loopback HTTP and checks its replies, many of them against the exact
 * JSON text. The fixture tests create a player with NewPlayer or Login, send further requests
 * under that id and a device, and read the kept state back with Find. To write ledger entries
 * directly, a test stops the server, opens the same store and starts the server again. Malformed
 * requests run as a table of raw bodies and expected replies. The last test does without the
 * fixture: it forks a child that runs the server, kills it, and reads the store from the parent.
 */
#include "gameserver/game_server.h"

#include <fmt/format.h>
#include <gtest/gtest.h>
#include <httplib.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <mutex>
#include <regex>
#include <set>
#include <string>

#include "gameserver/body_codec.h"
#include "gameserver/json_value.h"
#include "gameserver/player_store.h"
#include "server_fixture.h"
#include "test_store.h"

namespace gameserver {
namespace {

using test::Record;
using test::Reply;
using test::ServerOnLoopback;

TEST_F(ServerOnLoopback, TimeAnswersServerSecondsAsText) {
    const Reply reply = Send("time", "{}", "D1", "", 1);
    EXPECT_EQ(reply.status, 200);
    // Comparing the whole body also pins the member order and the quotes: both the serial and the
    // seconds are text, not numbers.
    EXPECT_EQ(reply.body,
              R"({"responseMsg":{"command":"time","timestamp":"1","data":{"value":"1700000000"}}})");
}

TEST_F(ServerOnLoopback, FirstLoginCreatesThePlayerFromTheRecordWithoutItsMoney) {
    // The record claims money 5000 and level 0. The reply must show mMoney 0 and mLevel 1, while
    // the score of 1234 and the three texts are taken over as sent.
    const Reply reply = Login({"Ann", "http://a/i.png", 3, 5000, 1234, 0, "wx1"}, "D1");
    ASSERT_EQ(reply.status, 200);
    const std::string id = reply.data.value("mPlayerId", "");
    // The id is not known beforehand, so its form is checked here and the value is then put into
    // the expected body and log line.
    EXPECT_TRUE(std::regex_match(id, std::regex("P[0-9A-F]{16}"))) << id;
    EXPECT_EQ(reply.body,
              fmt::format(R"({{"responseMsg":{{"command":"playerLogin","timestamp":"2","data":{{)"
                          R"("mPlayerId":"{}","mDailyCash":0,"mLastLoginTime":0,"mNewUser":true,)"
                          R"("mMoney":0,"mOpenId":"wx1","mNewPlayerCash":0,"mPassLevelBonus":0,)"
                          R"("mScore":1234,"mLevel":1,"mNickName":"Ann","mIconUrl":"http://a/i.png"}}}}}})",
                          id));
    // The server's logging shares logLines with the test, so it is read under logMutex. The
    // emptiness check has to stop the test, because back() on an empty container is undefined.
    std::lock_guard lock(logMutex);
    ASSERT_FALSE(logLines.empty());
    EXPECT_EQ(logLines.back(), fmt::format("playerLogin player={} -> ok", id));
}

TEST_F(ServerOnLoopback, TheSameDeviceWithoutAnIdGetsItsPlayerBack) {
    const std::string id = NewPlayer({.score = 40, .level = 2});
    std::int64_t previousLogin = now;
    // The first round names no player, so only the device can lead to the right one; the second
    // names the id as well. Both must end at the same player.
    for (const std::string& named : {std::string(), id}) {
        // Moving the clock gives each login its own time. The first round must report the time of
        // creation, and the second the time of the first round, 500 seconds later, not its own.
        now += 500;
        // Score 999 and level 8 differ from the stored 40 and 2, so a login that took over the
        // record's progress would show.
        const Reply again = Login({.score = 999, .level = 8}, "D1", named);
        EXPECT_EQ(again.data.value("mPlayerId", ""), id);
        EXPECT_FALSE(again.data.value("mNewUser", true));
        // A login keeps the server's progress and tells when the player was last seen.
        EXPECT_EQ(again.data.value("mLevel", 0), 2);
        EXPECT_EQ(again.data.value("mScore", 0), 40);
        EXPECT_EQ(again.data.value("mLastLoginTime", std::int64_t{0}), previousLogin);
        previousLogin = now;
    }
    // The default is the old id, so a reply without mPlayerId fails here just as one with the same
    // player does.
    EXPECT_NE(Login({}, "D2").data.value("mPlayerId", id), id);
}

TEST_F(ServerOnLoopback, AnotherDeviceIsRefusedAndChangesNothing) {
    const std::string id = NewPlayer({.nick = "Ann", .score = 10, .level = 3});
    // The values differ from Ann's, so whatever a refused request might still write would show in
    // the fields compared at the end.
    const Record intruder{"Eve", "http://e", 9, 90000, 99999, 50, "wxE"};
    const Reply login = Login(intruder, "D2", id);
    EXPECT_EQ(login.body,
              R"({"responseMsg":{"command":"playerLogin","timestamp":"2","data":{"error":104}}})");
    EXPECT_EQ(Upload(intruder, "D2", id).Error(), 104);
    EXPECT_EQ(Find("D2", id).Error(), 104);
    // The owner reads the player only after all three refused requests, so this one reply covers
    // the login, the upload and the find.
    const Reply mine = Find("D1", id);
    EXPECT_EQ(mine.data.value("mNickName", ""), "Ann");
    EXPECT_EQ(mine.data.value("mLevel", 0), 3);
    EXPECT_EQ(mine.data.value("mScore", 0), 10);
}

TEST_F(ServerOnLoopback, UnknownPlayerIdsAreRefused) {
    // Device D1 gets a player first, so the refusals below are about the id sent and not about a
    // device without a player.
    NewPlayer();
    for (const std::string& id : {std::string("P0000000000000000"), std::string()}) {
        SCOPED_TRACE(id);
        // A login with an empty id is not an error: it finds the player by device or creates one.
        // Upload and find have no such fallback and must answer 103 for the empty id too.
        if (!id.empty()) {
            EXPECT_EQ(Login({}, "D1", id).Error(), 103);
        }
        EXPECT_EQ(Upload({}, "D1", id).Error(), 103);
        EXPECT_EQ(Find("D1", id).Error(), 103);
    }
}

TEST_F(ServerOnLoopback, UploadsStoreProgressAndProfileButNeverMoney) {
    const std::string id = NewPlayer();
    // 88888 is the record's money; 2500 and 7 are its score and level. Only the last two may come
    // back from the find.
    const Reply upload = Upload({"Bob", "http://b", 4, 88888, 2500, 7}, "D1", id);
    EXPECT_EQ(upload.body, R"({"responseMsg":{"command":"uploadData","timestamp":"2","data":{"value":1}}})");
    const Reply found = Find("D1", id);
    EXPECT_EQ(found.body.find(R"("data":{"error")"), std::string::npos);
    EXPECT_EQ(found.data.value("mLevel", 0), 7);
    EXPECT_EQ(found.data.value("mScore", 0), 2500);
    EXPECT_EQ(found.data.value("mNickName", ""), "Bob");
    // The default of -1 makes a missing member fail, where a default of 0 would hide it. The
    // default of true for mNewUser below does the same.
    EXPECT_EQ(found.data.value("mMoney", -1), 0);
    EXPECT_EQ(found.data.value("mNewPlayerCash", -1), 0);
    EXPECT_EQ(found.data.value("mPassLevelBonus", -1), 0);
    EXPECT_FALSE(found.data.value("mNewUser", true));
}

// Binding, the game uploads its old record and logs in with the new binding at once; the two
// reach the server in either order and the binding and its texts survive both.
TEST_F(ServerOnLoopback, AnUploadOfTheRecordBeforeABindingKeepsTheBinding) {
    // This record has no openId and still carries the nick "guest", so storing it as it stands
    // after the binding would put the old nick back.
    const Record old{.nick = "guest", .score = 300, .level = 3};
    for (const bool uploadFirst : {true, false}) {
        SCOPED_TRACE(uploadFirst);
        // Both rounds run against the same store, so each takes its own device and with it a fresh
        // player and its own openId, wxD1 or wxD2.
        const std::string device = uploadFirst ? "D1" : "D2";
        const Record bound{.nick = "Cat", .score = 300, .level = 3, .openId = "wx" + device};
        const std::string id = NewPlayer({}, device);
        if (uploadFirst) {
            Upload(old, device, id);
        }
        EXPECT_EQ(Login(bound, device, id).data.value("mOpenId", ""), bound.openId);
        // The first round has sent the old record before the login and now sends the bound one, as
        // the game would next. The second sends the old record only now, after the login, and it
        // must not undo the binding.
        Upload(uploadFirst ? bound : old, device, id);
        const Reply found = Find(device, id);
        EXPECT_EQ(found.data.value("mOpenId", ""), bound.openId);
        EXPECT_EQ(found.data.value("mNickName", ""), "Cat");
        EXPECT_EQ(found.data.value("mScore", 0), 300);
    }
}

TEST_F(ServerOnLoopback, ALoginTakesTheBindingTextsItCarries) {
    const std::string id = NewPlayer({.nick = "guest"});
    // Unbound record: the stored texts stay.
    EXPECT_EQ(Login({.money = 700}, "D1", id).data.value("mNickName", ""), "guest");
    // After a binding the record carries them.
    // "]" travels as "#[" and comes back as itself.
    const Reply bound = Login({"[Cat]", "http://c", 0, 700, 0, 1, "wxC"}, "D1", id);
    EXPECT_EQ(bound.data.value("mNickName", ""), "[Cat]");
    EXPECT_EQ(bound.data.value("mIconUrl", ""), "http://c");
    EXPECT_EQ(bound.data.value("mOpenId", ""), "wxC");
    // Both logins carried money 700, and the binding does not turn it into a balance either.
    EXPECT_EQ(bound.data.value("mMoney", -1), 0);
}

TEST_F(ServerOnLoopback, BalanceAndTodaysCreditsComeFromTheLedger) {
    const std::string id = NewPlayer();
    // The server is stopped while the test writes to the store itself, and started again
    // afterwards, so the reply can only come from what the store holds.
    server->Stop();
    store.Open()->Transact([&](PlayerTransaction& t) {
        // 1699977600 is midnight of 2023-11-15 in UTC+8; `now` is later that day.
        t.ApplyBalanceChange({id, 30, LedgerKind::Grant, "W1", 1699977599});
        // This entry falls exactly on midnight and counts for today; the one before it is a second
        // earlier and belongs to yesterday.
        t.ApplyBalanceChange({id, 25, LedgerKind::Grant, "W2", 1699977600});
        t.ApplyBalanceChange({id, -20, LedgerKind::Withdrawal, "1", 1699990000});
    });
    Start();
    const Reply reply = Login({.money = 100000}, "D1", id);
    // The balance sums all three entries, 30 + 25 - 20 = 35, and ignores the 100000 in the record.
    EXPECT_EQ(reply.data.value("mMoney", -1), 35);
    // Only credits since midnight count. The withdrawal made today is not taken off, so the value
    // is 25 and not 5.
    EXPECT_EQ(reply.data.value("mDailyCash", -1), 25);
    EXPECT_EQ(reply.data.value("mNewPlayerCash", -1), 1);
}

TEST_F(ServerOnLoopback, StateSurvivesARestartOnTheSameStore) {
    const std::string id = NewPlayer();
    Upload({.nick = "Dan", .score = 321, .level = 5}, "D1", id);
    Restart();
    const Reply found = Find("D1", id);
    EXPECT_EQ(found.data.value("mLevel", 0), 5);
    EXPECT_EQ(found.data.value("mNickName", ""), "Dan");
    // The find above went by id; this login sends none, so the link from device to player must
    // have survived the restart as well.
    EXPECT_EQ(Login({}, "D1").data.value("mPlayerId", ""), id);
}

TEST_F(ServerOnLoopback, ConcurrentFirstLoginsOfOneDeviceMakeOnePlayer) {
    std::set<std::string> ids;
    // The logins carry no id and share the device D9, so they compete to create its player. The
    // set collapses equal ids, and a size of one means that all replies named the same player.
    for (const Reply& reply : SendConcurrently(8, 1, "playerLogin", Record{}.Json(), "D9", "")) {
        ids.insert(reply.data.value("mPlayerId", ""));
    }
    EXPECT_EQ(ids.size(), 1u);
    // If every login had failed, each would have added the empty default and the set would still
    // hold one element.
    EXPECT_FALSE(ids.begin()->empty());
}

struct BadRequest {
    // Becomes the end of the test's name, so it must be unique in the table and hold only letters,
    // digits and underscores.
    const char* name;
    std::string path;
    // The body already carries its form encoding, which lets a case break the encoding itself.
    std::string body;
    // 400 is for a body that cannot be decoded or parsed and 413 for one that is too long. Once
    // the JSON can be read the status is 200, and the failure shows only in the reply's error.
    int status;
    std::string reply;
};

// Each table row runs as its own test on its own fixture, so no case inherits the state another
// one left behind.
class BadRequests : public ServerOnLoopback, public ::testing::WithParamInterface<BadRequest> {};

TEST_P(BadRequests, GetAFailureReplyAndTheServerGoesOn) {
    const Reply reply = PostBody(GetParam().path, GetParam().body);
    EXPECT_EQ(reply.status, GetParam().status);
    EXPECT_EQ(reply.body, GetParam().reply);
    // An ordinary request right after the bad one shows that the server still answers.
    EXPECT_EQ(Send("time", "{}", "D1", "", 5).Error(), 0);
}

std::string Encoded(const std::string& envelope) {
    return EncodeRequestBody(envelope);
}

// When the envelope cannot be read, the reply takes its command from the path and has no
// timestamp. Otherwise both are echoed from the envelope: CommandDiffersFromPath posts to
// /uploadData.action and is answered as playerLogin, and a numeric serial stays a number. In
// NoFormField, substr(13) cuts off as many characters as "requestMsg%3d" has, 10 + 3, which leaves
// a body without its field name. Oversized is one byte above 64 * 1024.
INSTANTIATE_TEST_SUITE_P(
    Server, BadRequests,
    ::testing::Values(
        BadRequest{"BadPercentEncoding", "/time.action", "requestMsg%3d%7b%zz", 400,
                   R"({"responseMsg":{"command":"time","data":{"error":100}}})"},
        BadRequest{"NoFormField", "/time.action", Encoded("{}").substr(13), 400,
                   R"({"responseMsg":{"command":"time","data":{"error":100}}})"},
        BadRequest{"NotJson", "/time.action", Encoded(R"({"command":"time",)"), 400,
                   R"({"responseMsg":{"command":"time","data":{"error":100}}})"},
        BadRequest{"DataNotObject", "/time.action",
                   Encoded(R"({"command":"time","timestamp":"4","data":[]})"), 200,
                   R"({"responseMsg":{"command":"time","timestamp":"4","data":{"error":100}}})"},
        BadRequest{"NumericSerialEchoed", "/time.action",
                   Encoded(R"({"command":"time","timestamp":9,"data":1})"), 200,
                   R"({"responseMsg":{"command":"time","timestamp":9,"data":{"error":100}}})"},
        BadRequest{"NoSerial", "/time.action", Encoded(R"({"command":"time","data":{}})"), 200,
                   R"({"responseMsg":{"command":"time","data":{"error":100}}})"},
        BadRequest{"DeviceNotText", "/time.action",
                   Encoded(R"({"command":"time","timestamp":"4","data":{},"deviceId":5})"), 200,
                   R"({"responseMsg":{"command":"time","timestamp":"4","data":{"error":100}}})"},
        BadRequest{"CommandDiffersFromPath", "/uploadData.action",
                   Encoded(R"({"command":"playerLogin","timestamp":"3","data":{}})"), 200,
                   R"({"responseMsg":{"command":"playerLogin","timestamp":"3","data":{"error":100}}})"},
        BadRequest{"UnknownCommand", "/midAutumnLottery.action",
                   Encoded(R"({"command":"midAutumnLottery","timestamp":"6","data":{}})"), 200,
                   R"({"responseMsg":{"command":"midAutumnLottery","timestamp":"6","data":{"error":101}}})"},
        BadRequest{
            "LoginLevelNotNumber", "/playerLogin.action",
            Encoded(R"({"command":"playerLogin","timestamp":"2","data":{"mNickName":"","mIconUrl":"",)"
                    R"("mGuideStep":0,"mScore":0,"mLevel":"1","mOpenId":""},"deviceId":"D1","playerId":""})"),
            200, R"({"responseMsg":{"command":"playerLogin","timestamp":"2","data":{"error":100}}})"},
        BadRequest{
            "LoginWithoutDevice", "/playerLogin.action",
            Encoded(R"({"command":"playerLogin","timestamp":"2","data":{"mNickName":"","mIconUrl":"",)"
                    R"("mGuideStep":0,"mScore":0,"mLevel":1,"mOpenId":""},"deviceId":"","playerId":""})"),
            200, R"({"responseMsg":{"command":"playerLogin","timestamp":"2","data":{"error":100}}})"},
        BadRequest{"UploadOfAnotherKind", "/uploadData.action",
                   Encoded(R"({"command":"uploadData","timestamp":"2","data":{"mType":"2","mData":{}}})"),
                   200, R"({"responseMsg":{"command":"uploadData","timestamp":"2","data":{"error":100}}})"},
        BadRequest{"Oversized", "/time.action", std::string(64 * 1024 + 1, 'a'), 413,
                   R"({"responseMsg":{"command":"time","data":{"error":102}}})"}),
    [](const auto& info) { return std::string(info.param.name); });

// The store is opened in a child process that is then killed without warning; whatever it
// had answered must be in the store.
TEST(ServerCrash, CommittedChangesSurviveAKill) {
    // Made before the fork, so that parent and child mean the same store.
    const test::TestStore store;
    int ports[2] = {-1, -1};
    // The pipe must exist before the fork to be shared; it carries the port from the child to the
    // parent.
    ASSERT_EQ(pipe(ports), 0);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    // The child must not return from this block, or it would run the parent's checks and the rest
    // of the test program a second time.
    if (child == 0) {
        close(ports[0]);
        GameServerOptions options;
        options.mOpenStore = store.Opener();
        options.mLogger = [](engine::LogLevel, std::string_view) {};
        GameServer server(options);
        // Port 0 lets the system pick a free port, which is why the child has to report it.
        const StartResult started = server.Start("127.0.0.1", 0);
        // A failed start is sent as -1, so the parent stops at its check of the port instead of
        // waiting for a server that is not there.
        const int port = started.Ok() ? started.mPort : -1;
        if (write(ports[1], &port, sizeof port) != sizeof port) {
            // _exit ends the child without running the exit handlers it inherited from the test
            // program.
            _exit(1);
        }
        // pause returns after a handled signal, so the loop keeps the process and its server
        // threads alive until the kill.
        for (;;) {
            pause();
        }
    }
    // While the parent held this end open, a child that died before writing would leave the read
    // below waiting forever; with it closed, the read returns 0 and the check fails.
    close(ports[1]);
    int port = -1;
    ASSERT_EQ(read(ports[0], &port, sizeof port), static_cast<ssize_t>(sizeof port));
    close(ports[0]);
    ASSERT_GT(port, 0);

    httplib::Client client("127.0.0.1", port);
    const auto post = [&](const std::string& command, const std::string& data, const std::string& player) {
        // Doubled braces come out as single ones. The data goes in without quotes because it is
        // already JSON; the command and player are put in as text.
        const std::string envelope = fmt::format(
            R"({{"command":"{}","timestamp":"2","channelId":"","data":{},"deviceId":"DK","playerId":"{}","version":"1"}})",
            command, data, player);
        const auto result = client.Post(("/" + command + ".action").c_str(), EncodeRequestBody(envelope),
                                        "application/x-www-form-urlencoded");
        return result ? gameserver::Json::parse(result->body)["responseMsg"]["data"] : gameserver::Json();
    };
    const std::string id = post("playerLogin", Record{}.Json(), "").value("mPlayerId", "");
    const gameserver::Json uploaded =
        post("uploadData", R"({"mType":"1","mData":)" + Record{.level = 42}.Json() + "}", id);
    // SIGKILL cannot be caught, so no destructor or orderly shutdown gets a chance to write
    // anything late.
    kill(child, SIGKILL);
    int status = 0;
    // Waiting makes sure the child is gone before the parent opens the store, and the status then
    // proves that the signal ended it and not an exit of its own.
    waitpid(child, &status, 0);
    ASSERT_TRUE(WIFSIGNALED(status));
    // Checked only after the child has been killed and reaped, because a failing ASSERT returns at
    // once and would leave it running.
    ASSERT_EQ(uploaded.value("value", 0), 1);

    std::optional<PlayerRow> row;
    // The row is assigned to a variable outside the transaction, so the checks can run after it
    // has ended.
    store.Open()->Transact([&](PlayerTransaction& t) { row = t.FindPlayer(id); });
    ASSERT_TRUE(row.has_value());
    EXPECT_EQ(row->mDeviceId, "DK");
    // The login sent a default record, and 42 came only with the upload, so this shows that the
    // second answered change was committed too.
    EXPECT_EQ(row->mLevel, 42);
}

}  // namespace
}  // namespace gameserver
