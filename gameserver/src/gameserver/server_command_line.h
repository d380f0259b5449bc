// The zorvek-server command line: --listen HOST:PORT and --db sqlite:PATH.
#pragma once

#include <string>
#include <vector>

namespace gameserver {

struct ServerCommandLine {
    std::string mHost = "127.0.0.1";  // loopback unless asked otherwise
    int mPort = 8910;
    std::string mDatabasePath = "./zorvek-server.db";

    // How the program should go on after parsing.
    enum class Action { Run, ShowHelp, Fail };
    Action mAction = Action::Run;
    std::string mError;  // for Fail: what was wrong

    // `arguments` excludes the program name.
    static ServerCommandLine Parse(const std::vector<std::string>& arguments);
    static std::string Usage();
};

}  // namespace gameserver
