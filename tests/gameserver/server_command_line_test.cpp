#include "gameserver/server_command_line.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace gameserver {
namespace {

using Action = ServerCommandLine::Action;

struct LineCase {
    const char* name;
    std::vector<std::string> arguments;
    Action action;
    std::string host;
    int port;
    std::string database;
};

class CommandLineCases : public ::testing::TestWithParam<LineCase> {};

TEST_P(CommandLineCases, Parses) {
    const LineCase& c = GetParam();
    const ServerCommandLine line = ServerCommandLine::Parse(c.arguments);
    EXPECT_EQ(line.mAction, c.action) << line.mError;
    if (c.action == Action::Run) {
        EXPECT_EQ(line.mHost, c.host);
        EXPECT_EQ(line.mPort, c.port);
        EXPECT_EQ(line.mDatabasePath, c.database);
    } else if (c.action == Action::Fail) {
        EXPECT_FALSE(line.mError.empty());
    }
}

INSTANTIATE_TEST_SUITE_P(
    Server, CommandLineCases,
    ::testing::Values(
        LineCase{"Defaults", {}, Action::Run, "127.0.0.1", 8910, "./zorvek-server.db"},
        LineCase{"Both",
                 {"--db", "sqlite:/tmp/z.db", "--listen", "0.0.0.0:9000"},
                 Action::Run,
                 "0.0.0.0",
                 9000,
                 "/tmp/z.db"},
        LineCase{"BracketedIpv6", {"--listen", "[::1]:0"}, Action::Run, "::1", 0, "./zorvek-server.db"},
        LineCase{"Help", {"--help"}, Action::ShowHelp, "", 0, ""},
        LineCase{"PostgresScheme", {"--db", "postgresql://db/zorvek"}, Action::Fail, "", 0, ""},
        LineCase{"NoScheme", {"--db", "/tmp/z.db"}, Action::Fail, "", 0, ""},
        LineCase{"EmptySqlitePath", {"--db", "sqlite:"}, Action::Fail, "", 0, ""},
        LineCase{"PortTooLarge", {"--listen", "127.0.0.1:65536"}, Action::Fail, "", 0, ""},
        LineCase{"NoPort", {"--listen", "127.0.0.1"}, Action::Fail, "", 0, ""},
        LineCase{"PortNotNumber", {"--listen", "127.0.0.1:80x"}, Action::Fail, "", 0, ""},
        LineCase{"MissingValue", {"--listen"}, Action::Fail, "", 0, ""},
        LineCase{"UnknownOption", {"--port", "1"}, Action::Fail, "", 0, ""}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace gameserver
