#include "gameserver/server_command_line.h"

#include <fmt/format.h>

#include <charconv>
#include <string_view>

namespace gameserver {
namespace {

constexpr std::string_view kSqliteScheme = "sqlite:";

ServerCommandLine Failed(ServerCommandLine line, std::string error) {
    line.mAction = ServerCommandLine::Action::Fail;
    line.mError = std::move(error);
    return line;
}

// "HOST:PORT", the host possibly in brackets ("[::1]:8910").
bool ParseListen(std::string_view text, std::string& host, int& port) {
    const std::size_t colon = text.rfind(':');
    if (colon == std::string_view::npos || colon == 0) {
        return false;
    }
    std::string_view hostText = text.substr(0, colon);
    const std::string_view portText = text.substr(colon + 1);
    if (hostText.size() >= 2 && hostText.front() == '[' && hostText.back() == ']') {
        hostText = hostText.substr(1, hostText.size() - 2);
    }
    int value = 0;
    const auto [end, error] = std::from_chars(portText.data(), portText.data() + portText.size(), value);
    if (hostText.empty() || error != std::errc() || end != portText.data() + portText.size() || value < 0 ||
        value > 65535) {
        return false;
    }
    host = std::string(hostText);
    port = value;
    return true;
}

}  // namespace

ServerCommandLine ServerCommandLine::Parse(const std::vector<std::string>& arguments) {
    ServerCommandLine line;
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const std::string& option = arguments[i];
        if (option == "--help" || option == "-h") {
            line.mAction = Action::ShowHelp;
            return line;
        }
        if (option != "--listen" && option != "--db") {
            return Failed(line, fmt::format("unknown option '{}'", option));
        }
        if (i + 1 >= arguments.size()) {
            return Failed(line, fmt::format("{} needs a value", option));
        }
        const std::string& value = arguments[++i];
        if (option == "--listen") {
            if (!ParseListen(value, line.mHost, line.mPort)) {
                return Failed(line, fmt::format("--listen wants HOST:PORT, not '{}'", value));
            }
        } else if (!value.starts_with(kSqliteScheme) || value.size() == kSqliteScheme.size()) {
            return Failed(line, fmt::format("--db '{}' is not supported: this server stores in SQLite only, "
                                            "give --db sqlite:PATH",
                                            value));
        } else {
            line.mDatabasePath = value.substr(kSqliteScheme.size());
        }
    }
    return line;
}

std::string ServerCommandLine::Usage() {
    return "usage: zorvek-server [--listen HOST:PORT] [--db sqlite:PATH]\n"
           "  --listen HOST:PORT  address to serve on (default 127.0.0.1:8910; port 0 picks a free one)\n"
           "  --db sqlite:PATH    SQLite file of players and ledger (default ./zorvek-server.db)\n";
}

}  // namespace gameserver
