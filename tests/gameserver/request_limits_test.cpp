// What a request may store: texts within their lengths, new players within the rate; what the log
// makes of its values; and how commands fare while another process holds what they need of the store.
#include <fmt/format.h>
#include <gtest/gtest.h>

#include <chrono>
#include <future>
#include <string>
#include <vector>

#include "gameserver/log_text.h"
#include "gameserver/sql_session.h"
#include "server_fixture.h"

namespace gameserver {
namespace {

using namespace std::chrono_literals;
using test::Record;
using test::Reply;

std::string Repeat(std::string_view unit, int count) {
    std::string text;
    for (int i = 0; i < count; ++i) {
        text += unit;
    }
    return text;
}

class RequestValues : public test::ServerOnLoopback {};

struct FieldCase {
    const char* name;
    Record record;
    std::string device;
    bool accepted;
};

class FieldLengths : public test::ServerOnLoopback, public ::testing::WithParamInterface<FieldCase> {};

TEST_P(FieldLengths, LongerThanTheLimitIsRefusedAndStoresNothing) {
    const Reply reply = Login(GetParam().record, GetParam().device);
    EXPECT_EQ(reply.Error(), GetParam().accepted ? 0 : 100) << reply.body;
    server->Stop();
    EXPECT_EQ(store.Query("SELECT COUNT(*) FROM players"), GetParam().accepted ? "1" : "0");
}

// The nickname counts characters (here of three bytes each), the rest bytes.
INSTANTIATE_TEST_SUITE_P(
    Server, FieldLengths,
    ::testing::Values(FieldCase{"NicknameAtLimit", {.nick = Repeat("龙", 64)}, "D1", true},
                      FieldCase{"NicknameOver", {.nick = Repeat("龙", 65)}, "D1", false},
                      FieldCase{"AvatarAtLimit", {.icon = Repeat("i", 512)}, "D1", true},
                      FieldCase{"AvatarOver", {.icon = Repeat("i", 513)}, "D1", false},
                      FieldCase{"OpenIdAtLimit", {.openId = Repeat("o", 128)}, "D1", true},
                      FieldCase{"OpenIdOver", {.openId = Repeat("o", 129)}, "D1", false},
                      FieldCase{"DeviceAtLimit", {}, Repeat("d", 128), true},
                      FieldCase{"DeviceOver", {}, Repeat("d", 129), false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(RequestValues, AnUploadWithATooLongTextChangesNothing) {
    const std::string id = NewPlayer({.nick = "Ann", .level = 2});
    EXPECT_EQ(Upload({.nick = Repeat("n", 65), .level = 9}, "D1", id).Error(), 100);
    const Reply found = Find("D1", id);
    EXPECT_EQ(found.data.value("mNickName", ""), "Ann");
    EXPECT_EQ(found.data.value("mLevel", 0), 2);
}

class FewNewPlayers : public test::ServerOnLoopback {
  protected:
    FewNewPlayers() { newPlayersPerMinute = 3; }
};

TEST_F(FewNewPlayers, LoginsPastTheRateAreRefusedUntilItRefills) {
    for (const char* device : {"D1", "D2", "D3"}) {
        EXPECT_EQ(Login({}, device).Error(), 0) << device;
    }
    const Reply refused = Login({}, "D4");
    EXPECT_EQ(refused.body,
              R"({"responseMsg":{"command":"playerLogin","timestamp":"2","data":{"error":112}}})");
    // Known players are not counted.
    EXPECT_EQ(Login({}, "D1").Error(), 0);
    now += 20;  // a third of a minute: one more
    EXPECT_EQ(Login({}, "D4").Error(), 0);
    EXPECT_EQ(Login({}, "D5").Error(), 112);
}

TEST(LogText, EscapesWhatCouldBreakOrForgeALine) {
    const std::pair<std::string, std::string> cases[] = {
        {"P0123 plain", "P0123 plain"},
        {"a\nb\r\tc", "a\\nb\\r\\tc"},
        {"\x1b[2J\x7f", "\\x1b[2J\\x7f"},
        {"back\\slash", "back\\\\slash"},
        {"\xc2\x85 \xe2\x80\xa8 \xe2\x80\xa9", "\\u0085 \\u2028 \\u2029"},
        {"龙 é", "龙 é"},
        {"\xff\xc3", "\\xff\\xc3"},
        {"\xe0\x80\x8a", "\\xe0\\x80\\x8a"},  // an overlong newline
    };
    for (const auto& [value, logged] : cases) {
        EXPECT_EQ(LogText(value), logged);
    }
}

TEST_F(RequestValues, ARequestIsOneLogLineWhateverItsValues) {
    // JSON escapes, inserted into the envelope as they are: the id holds a newline and an ESC.
    const std::string forged = R"(P1\nplayerLogin player=P2 -> ok\u001b[1A)";
    EXPECT_EQ(Login({}, "D1", forged).Error(), 103);
    std::lock_guard lock(logMutex);
    ASSERT_FALSE(logLines.empty());
    EXPECT_EQ(logLines.back(),
              "playerLogin player=P1\\nplayerLogin player=P2 -> ok\\x1b[1A -> error 103 (player not found), "
              "HTTP 200");
}

class BusyStore : public test::ServerOnLoopback {
  protected:
    BusyStore() { busyTimeout = 1000ms; }
};

// Another process holding what a command needs (the SQLite file's write lock, the player's row on
// PostgreSQL) holds it back by at most the busy time-out, each command on its own, and commands that
// need no store go on.
TEST_F(BusyStore, CommandsWaitingForAnotherWriterFailOnTheirOwnTimeOut) {
    const std::vector<std::string> devices = {"D1", "D2", "D3"};
    std::vector<std::string> ids;
    for (const std::string& device : devices) {
        ids.push_back(NewPlayer({}, device));
    }
    const std::unique_ptr<SqlSession> other = store.Connect();
    other->Execute(test::TestStore::Postgres() ? "BEGIN; SELECT 1 FROM players FOR UPDATE"
                                               : "BEGIN IMMEDIATE");
    const auto start = std::chrono::steady_clock::now();
    std::vector<std::future<Reply>> finds;
    for (std::size_t i = 0; i < devices.size(); ++i) {
        finds.push_back(std::async(std::launch::async, [&, i] { return Find(devices[i], ids[i]); }));
    }
    EXPECT_EQ(Send("time", "{}", "D1", "").Error(), 0);
    EXPECT_LT(std::chrono::steady_clock::now() - start, busyTimeout) << "time waited for the store";
    for (std::future<Reply>& find : finds) {
        EXPECT_EQ(find.get().Error(), 105);
    }
    // One after the other they would take three time-outs.
    EXPECT_LT(std::chrono::steady_clock::now() - start, 2500ms);
    other->Execute("ROLLBACK");
    EXPECT_EQ(Find("D1", ids[0]).Error(), 0);
}

}  // namespace
}  // namespace gameserver
