/*
 * Turns argument lists into ServerCommandLine objects with Parse and compares the fields that
 * matter for the expected action. A table of LineCase rows drives one parameterized test, which
 * covers running the server, the payouts and audit commands, help and refusals. A second test has
 * its own table for the two optional limits, where unset and zero must stay apart. The cases share
 * no state, so they can run in any order.
 */
#include "gameserver/server_command_line.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace gameserver {
namespace {

using Action = ServerCommandLine::Action;
using Verb = ServerCommandLine::PayoutVerb;

// One row of the table, filled by position, so a new field belongs at the end with a default, or
// existing rows shift. Fields the expected action doesn't compare hold fillers: a Fail row gives
// "", 0 and "" for host, port and database.
struct LineCase {
    // Becomes the last part of the test's name, so it must be unique and made of letters, digits
    // or underscores, as GoogleTest requires.
    const char* name;
    std::vector<std::string> arguments;
    Action action;
    std::string host;
    int port;
    std::string database;  // as --db gives it
    // Compared for Run rows only. A row that leaves it out still checks something: that Parse set
    // no rules path.
    std::string grantRules{};
    // Audit rows rely on this default and the zero below, since they go through the same
    // comparison as payouts.
    Verb verb = Verb::List;
    std::int64_t withdrawalId = 0;
};

class CommandLineCases : public ::testing::TestWithParam<LineCase> {};

// The store as --db names it.
std::string DbText(const StoreAddress& store) {
    return store.mKind == StoreAddress::Kind::Sqlite ? "sqlite:" + store.mTarget : store.mTarget;
}

TEST_P(CommandLineCases, Parses) {
    const LineCase& c = GetParam();
    const ServerCommandLine line = ServerCommandLine::Parse(c.arguments);
    EXPECT_EQ(line.mAction, c.action) << line.mError;
    // The expected action picks the comparisons, not the parsed one, so a row that parses wrongly
    // also reports which fields differ. ShowHelp has no branch because only its action counts.
    if (c.action == Action::Run) {
        EXPECT_EQ(line.mHost, c.host);
        EXPECT_EQ(line.mPort, c.port);
        EXPECT_EQ(DbText(line.mStore), c.database);
        EXPECT_EQ(line.mGrantRulesPath, c.grantRules);
    } else if (c.action == Action::Payouts || c.action == Action::Audit) {
        EXPECT_EQ(DbText(line.mStore), c.database);
        EXPECT_EQ(line.mPayoutVerb, c.verb);
        EXPECT_EQ(line.mWithdrawalId, c.withdrawalId);
    } else if (c.action == Action::Fail) {
        // Only the presence of a message is required, so its wording can change freely.
        EXPECT_FALSE(line.mError.empty());
    }
}

// Rows come in near pairs that mark a boundary. Port 0 parses but 65536, one past the largest
// port, fails. Running without --db falls back to a default store, while payouts and audit must
// name one. Options may stand before or after the payouts verb; pay needs an id above zero, and
// list takes none.
INSTANTIATE_TEST_SUITE_P(
    Server, CommandLineCases,
    ::testing::Values(
        LineCase{"Defaults", {}, Action::Run, "127.0.0.1", 8910, "sqlite:./zorvek-server.db"},
        LineCase{"Both",
                 {"--db", "sqlite:/tmp/z.db", "--listen", "0.0.0.0:9000"},
                 Action::Run,
                 "0.0.0.0",
                 9000,
                 "sqlite:/tmp/z.db"},
        LineCase{
            "BracketedIpv6", {"--listen", "[::1]:0"}, Action::Run, "::1", 0, "sqlite:./zorvek-server.db"},
        LineCase{"Help", {"--help"}, Action::ShowHelp, "", 0, ""},
        LineCase{"Postgres",
                 {"--db", "postgresql://zorvek@db:5432/zorvek"},
                 Action::Run,
                 "127.0.0.1",
                 8910,
                 "postgresql://zorvek@db:5432/zorvek"},
        LineCase{"PostgresShortScheme",
                 {"--db", "postgres://db/z"},
                 Action::Run,
                 "127.0.0.1",
                 8910,
                 "postgres://db/z"},
        LineCase{"OtherScheme", {"--db", "mysql://db/zorvek"}, Action::Fail, "", 0, ""},
        LineCase{"NoScheme", {"--db", "/tmp/z.db"}, Action::Fail, "", 0, ""},
        LineCase{"EmptySqlitePath", {"--db", "sqlite:"}, Action::Fail, "", 0, ""},
        LineCase{"PortTooLarge", {"--listen", "127.0.0.1:65536"}, Action::Fail, "", 0, ""},
        LineCase{"NoPort", {"--listen", "127.0.0.1"}, Action::Fail, "", 0, ""},
        LineCase{"PortNotNumber", {"--listen", "127.0.0.1:80x"}, Action::Fail, "", 0, ""},
        LineCase{"MissingValue", {"--listen"}, Action::Fail, "", 0, ""},
        LineCase{"UnknownOption", {"--port", "1"}, Action::Fail, "", 0, ""},
        LineCase{"UnknownCommand", {"serve"}, Action::Fail, "", 0, ""},
        LineCase{"GrantRules",
                 {"--grant-rules", "/etc/zorvek/rules.json"},
                 Action::Run,
                 "127.0.0.1",
                 8910,
                 "sqlite:./zorvek-server.db",
                 "/etc/zorvek/rules.json"},
        LineCase{"PayoutsList",
                 {"payouts", "--db", "sqlite:/tmp/z.db", "list"},
                 Action::Payouts,
                 "",
                 0,
                 "sqlite:/tmp/z.db"},
        LineCase{"PayoutsPay",
                 {"payouts", "pay", "17", "--db", "sqlite:/tmp/z.db"},
                 Action::Payouts,
                 "",
                 0,
                 "sqlite:/tmp/z.db",
                 "",
                 Verb::Pay,
                 17},
        LineCase{"PayoutsRefuse",
                 {"payouts", "--db", "sqlite:/tmp/z.db", "refuse", "3"},
                 Action::Payouts,
                 "",
                 0,
                 "sqlite:/tmp/z.db",
                 "",
                 Verb::Refuse,
                 3},
        LineCase{"Audit", {"audit", "--db", "sqlite:/tmp/z.db"}, Action::Audit, "", 0, "sqlite:/tmp/z.db"},
        LineCase{"OperatorHelp", {"payouts", "--help"}, Action::ShowHelp, "", 0, ""},
        LineCase{"PayoutsWithoutDb", {"payouts", "list"}, Action::Fail, "", 0, ""},
        LineCase{"AuditWithoutDb", {"audit"}, Action::Fail, "", 0, ""},
        LineCase{"AuditOfPostgres",
                 {"audit", "--db", "postgresql://db/zorvek"},
                 Action::Audit,
                 "",
                 0,
                 "postgresql://db/zorvek"},
        LineCase{"AuditWithAWord", {"audit", "--db", "sqlite:/tmp/z.db", "now"}, Action::Fail, "", 0, ""},
        LineCase{"PayoutsWithoutVerb", {"payouts", "--db", "sqlite:/tmp/z.db"}, Action::Fail, "", 0, ""},
        LineCase{"PayWithoutId", {"payouts", "--db", "sqlite:/tmp/z.db", "pay"}, Action::Fail, "", 0, ""},
        LineCase{"PayIdZero", {"payouts", "--db", "sqlite:/tmp/z.db", "pay", "0"}, Action::Fail, "", 0, ""},
        LineCase{
            "PayIdNotNumber", {"payouts", "--db", "sqlite:/tmp/z.db", "pay", "7x"}, Action::Fail, "", 0, ""},
        LineCase{
            "ListWithAnId", {"payouts", "--db", "sqlite:/tmp/z.db", "list", "7"}, Action::Fail, "", 0, ""},
        LineCase{"PayoutsListen",
                 {"payouts", "--listen", "127.0.0.1:1", "--db", "sqlite:/tmp/z.db", "list"},
                 Action::Fail,
                 "",
                 0,
                 ""}),
    [](const auto& info) { return std::string(info.param.name); });

// The limits are optional numbers: unset leaves the server's defaults.
TEST(ServerCommandLineLimits, TakeCountsAndRefuseOthers) {
    struct Case {
        std::vector<std::string> arguments;
        // An empty optional means Parse must leave the limit unset, which is different from
        // setting it to 0.
        std::optional<int> connections;
        std::optional<int> newPlayers;
        bool fails;
    };
    // Zero is where the two limits part: accepted for new players per minute, refused for
    // connections.
    const Case cases[] = {
        {{}, std::nullopt, std::nullopt, false},
        {{"--max-connections", "20000", "--new-players-per-minute", "0"}, 20000, 0, false},
        {{"--new-players-per-minute", "60"}, std::nullopt, 60, false},
        {{"--max-connections", "0"}, std::nullopt, std::nullopt, true},
        {{"--max-connections", "many"}, std::nullopt, std::nullopt, true},
        {{"--new-players-per-minute", "-1"}, std::nullopt, std::nullopt, true},
    };
    for (const Case& c : cases) {
        // Names the row by its last argument, which in the failing rows is the bad value. The
        // empty check is needed because back() on an empty vector is undefined.
        SCOPED_TRACE(c.arguments.empty() ? "" : c.arguments.back());
        const ServerCommandLine line = ServerCommandLine::Parse(c.arguments);
        // Comparing two booleans catches both a bad value accepted and a good one refused.
        EXPECT_EQ(line.mAction == Action::Fail, c.fails) << line.mError;
        if (!c.fails) {
            EXPECT_EQ(line.mMaxConnections, c.connections);
            EXPECT_EQ(line.mNewPlayersPerMinute, c.newPlayers);
        }
    }
}

}  // namespace
}  // namespace gameserver
