// The zorvek-server command line: serving (address, store, rules, limits) and the operator subcommands.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "gameserver/store_address.h"

namespace gameserver {

struct ServerCommandLine {
    std::string mHost = "127.0.0.1";  // loopback unless asked otherwise
    int mPort = 8910;
    StoreAddress mStore;                      // a SQLite file (the default) or a PostgreSQL database
    std::string mGrantRulesPath;              // empty: the built-in rules
    std::optional<int> mMaxConnections;       // unset: the HTTP layer's default
    std::optional<int> mNewPlayersPerMinute;  // unset: the default; 0: no limit

    // How the program should go on after parsing.
    enum class Action { Run, ShowHelp, Fail, Payouts, Audit };
    Action mAction = Action::Run;
    std::string mError;  // for Fail: what was wrong

    // For Payouts: what to do, and with which withdrawal.
    enum class PayoutVerb { List, Pay, Refuse };
    PayoutVerb mPayoutVerb = PayoutVerb::List;
    std::int64_t mWithdrawalId = 0;

    // `arguments` excludes the program name.
    static ServerCommandLine Parse(const std::vector<std::string>& arguments);
    static std::string Usage();
};

}  // namespace gameserver
