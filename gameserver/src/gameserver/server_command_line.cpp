/*
 * Turns the program's arguments into a ServerCommandLine. The first argument picks the path:
 * "payouts" or "audit" goes to the operator parser, anything else to the serving parser. Both
 * first let ReadOptions split the arguments into option values and plain words, then check and
 * convert these into the result's fields. Bad input is not thrown but returned as the Fail action
 * with a message, so the caller should look at mAction before using the other fields.
 */
#include "gameserver/server_command_line.h"

#include <fmt/format.h>

#include <charconv>
#include <string_view>

namespace gameserver {
namespace {

// Takes the line by value: the caller's own is untouched, and the returned copy keeps whatever had
// been parsed before the error.
ServerCommandLine Failed(ServerCommandLine line, std::string error) {
    line.mAction = ServerCommandLine::Action::Fail;
    line.mError = std::move(error);
    return line;
}

// "HOST:PORT", the host possibly in brackets ("[::1]:8910").
bool ParseListen(std::string_view text, std::string& host, int& port) {
    // The last colon splits host from port, so an IPv6 host keeps its own colons: "[::1]:8910"
    // gives "[::1]" and "8910". With the port left out, "[::1]" splits into "[:" and "1]", and the
    // port check refuses it.
    const std::size_t colon = text.rfind(':');
    if (colon == std::string_view::npos || colon == 0) {
        return false;
    }
    std::string_view hostText = text.substr(0, colon);
    const std::string_view portText = text.substr(colon + 1);
    // Brackets only mark where the host ends; they are dropped, so "[::1]" is stored as "::1".
    // Empty brackets leave an empty host, refused below.
    if (hostText.size() >= 2 && hostText.front() == '[' && hostText.back() == ']') {
        hostText = hostText.substr(1, hostText.size() - 2);
    }
    int value = 0;
    const auto [end, error] = std::from_chars(portText.data(), portText.data() + portText.size(), value);
    // The number must use up the whole text, so "80x", "+80" and an empty port fail. 0 is
    // accepted, as it asks for a free port. Host and port are written only after every check, so a
    // refusal changes neither.
    if (hostText.empty() || error != std::errc() || end != portText.data() + portText.size() || value < 0 ||
        value > 65535) {
        return false;
    }
    host = std::string(hostText);
    port = value;
    return true;
}

// The value of --db into the store's address; false, with the error, when it names none.
bool ParseDatabase(const std::string& value, StoreAddress& store, std::string& error) {
    // The error text is filled in by StoreAddress::Parse; the store keeps its earlier value when
    // parsing fails.
    std::optional<StoreAddress> parsed = StoreAddress::Parse(value, error);
    if (parsed) {
        store = std::move(*parsed);
    }
    return parsed.has_value();
}

// A count given on the command line: a decimal number from `least` up.
bool ParseCount(std::string_view text, int least, std::optional<int>& count) {
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // Trailing characters, an empty text and a number too big for int are all refused, and the
    // count then stays unset.
    if (error != std::errc() || end != text.data() + text.size() || value < least) {
        return false;
    }
    count = value;
    return true;
}

// A withdrawal id: a positive decimal number.
bool ParseWithdrawalId(std::string_view text, std::int64_t& id) {
    // Writes straight into the id, which may therefore hold a refused value such as 0 when this
    // returns false.
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), id);
    return error == std::errc() && end == text.data() + text.size() && id > 0;
}

// The options an action accepts, each with a value; anything else that starts with "-" is unknown,
// and the rest are the action's words.
struct Options {
    std::vector<std::pair<std::string, std::string>> mValues;
    std::vector<std::string> mWords;
    bool mHelp = false;
    std::string mError;
};

// Reads from index `first` and stops at the first help flag or error, so whichever comes first
// decides: "--help --bogus" shows help, "--bogus --help" is an error. For "payouts --db
// sqlite:a.db pay 7", read from index 1, the values hold the pair --db and sqlite:a.db, and the
// words are "pay" and "7".
Options ReadOptions(const std::vector<std::string>& arguments, std::size_t first,
                    std::initializer_list<std::string_view> known) {
    Options options;
    for (std::size_t i = first; i < arguments.size(); ++i) {
        const std::string& argument = arguments[i];
        if (argument == "--help" || argument == "-h") {
            options.mHelp = true;
            return options;
        }
        if (!argument.starts_with("-")) {
            options.mWords.push_back(argument);
            continue;
        }
        // Names must match in full; "--db=sqlite:a.db" is one argument and so an unknown option.
        bool isKnown = false;
        for (std::string_view option : known) {
            isKnown = isKnown || argument == option;
        }
        if (!isKnown) {
            options.mError = fmt::format("unknown option '{}'", argument);
            return options;
        }
        if (i + 1 >= arguments.size()) {
            options.mError = fmt::format("{} needs a value", argument);
            return options;
        }
        // Takes the next argument as the value whatever it looks like, and steps over it.
        // "--max-connections -5" thus reaches ParseCount, which refuses it, and a "--help" in this
        // place is a value, not a request for help.
        options.mValues.emplace_back(argument, arguments[++i]);
    }
    return options;
}

// On success the action stays at its default, Run, and options not given keep the defaults of
// ServerCommandLine.
ServerCommandLine ParseServe(const std::vector<std::string>& arguments) {
    ServerCommandLine line;
    const Options options = ReadOptions(
        arguments, 0, {"--listen", "--db", "--grant-rules", "--max-connections", "--new-players-per-minute"});
    if (options.mHelp) {
        line.mAction = ServerCommandLine::Action::ShowHelp;
        return line;
    }
    if (!options.mError.empty()) {
        return Failed(line, options.mError);
    }
    // Serving takes no plain words, so a mistyped subcommand such as "payout" ends here instead of
    // starting a server.
    if (!options.mWords.empty()) {
        return Failed(line, fmt::format("unknown command '{}'", options.mWords.front()));
    }
    // Options apply in the order given, so a repeated one overrides the earlier, though each value
    // must be valid. The name is compared first in every condition, so a parser runs, and writes
    // to the line, only for its own option.
    for (const auto& [option, value] : options.mValues) {
        std::string error;
        if (option == "--listen" && !ParseListen(value, line.mHost, line.mPort)) {
            return Failed(line, fmt::format("--listen wants HOST:PORT, not '{}'", value));
        }
        if (option == "--db" && !ParseDatabase(value, line.mStore, error)) {
            return Failed(line, error);
        }
        if (option == "--grant-rules") {
            line.mGrantRulesPath = value;
        }
        if (option == "--max-connections" && !ParseCount(value, 1, line.mMaxConnections)) {
            return Failed(line, fmt::format("--max-connections wants a number from 1, not '{}'", value));
        }
        // 0 is allowed here and means no limit, whereas --max-connections starts at 1.
        if (option == "--new-players-per-minute" && !ParseCount(value, 0, line.mNewPlayersPerMinute)) {
            return Failed(line,
                          fmt::format("--new-players-per-minute wants a number from 0, not '{}'", value));
        }
    }
    return line;
}

// "payouts --db STORE list|pay ID|refuse ID" and "audit --db STORE".
ServerCommandLine ParseOperator(const std::vector<std::string>& arguments) {
    ServerCommandLine line;
    const std::string& command = arguments.front();
    // Parse lets only "payouts" and "audit" through to here, so whatever is not "audit" is
    // "payouts".
    line.mAction = command == "audit" ? ServerCommandLine::Action::Audit : ServerCommandLine::Action::Payouts;
    const Options options = ReadOptions(arguments, 1, {"--db"});
    if (options.mHelp) {
        line.mAction = ServerCommandLine::Action::ShowHelp;
        return line;
    }
    if (!options.mError.empty()) {
        return Failed(line, options.mError);
    }
    // An operator names the store: a default could inspect or settle the wrong one.
    if (options.mValues.empty()) {
        return Failed(line, fmt::format("{} needs --db sqlite:PATH or --db postgresql://...", command));
    }
    std::string error;
    // Only the last --db is parsed when several are given; values is not empty here, so back() is
    // valid.
    if (!ParseDatabase(options.mValues.back().second, line.mStore, error)) {
        return Failed(line, error);
    }
    const std::vector<std::string>& words = options.mWords;
    if (line.mAction == ServerCommandLine::Action::Audit) {
        return words.empty() ? line : Failed(line, fmt::format("audit takes no '{}'", words.front()));
    }
    // The word count is checked before indexing, and extra words are refused: "list 7" falls
    // through to the error at the end.
    if (words.size() == 1 && words[0] == "list") {
        line.mPayoutVerb = ServerCommandLine::PayoutVerb::List;
        return line;
    }
    if (words.size() == 2 && (words[0] == "pay" || words[0] == "refuse")) {
        line.mPayoutVerb =
            words[0] == "pay" ? ServerCommandLine::PayoutVerb::Pay : ServerCommandLine::PayoutVerb::Refuse;
        // For "pay 7" the verb becomes Pay and the id 7; "pay 0" and "pay 7x" fail.
        if (!ParseWithdrawalId(words[1], line.mWithdrawalId)) {
            return Failed(line, fmt::format("'{}' is not a withdrawal id", words[1]));
        }
        return line;
    }
    return Failed(line, "payouts wants list, pay ID or refuse ID");
}

}  // namespace

ServerCommandLine ServerCommandLine::Parse(const std::vector<std::string>& arguments) {
    // Only the first argument is looked at, so the subcommand must come before its options: "--db
    // sqlite:a.db audit" is parsed as serving and fails with an unknown command.
    if (!arguments.empty() && (arguments.front() == "payouts" || arguments.front() == "audit")) {
        return ParseOperator(arguments);
    }
    return ParseServe(arguments);
}

// The defaults quoted in this text are written by hand; keep them in step with ServerCommandLine
// and the limits used elsewhere.
std::string ServerCommandLine::Usage() {
    return "usage: zorvek-server [--listen HOST:PORT] [--db STORE] [--grant-rules FILE]\n"
           "                     [--max-connections N] [--new-players-per-minute N]\n"
           "       zorvek-server payouts --db STORE list|pay ID|refuse ID\n"
           "       zorvek-server audit --db STORE\n"
           "  --listen HOST:PORT  address to serve on (default 127.0.0.1:8910; port 0 picks a free one)\n"
           "  --db STORE          where players and ledger are: sqlite:PATH, a SQLite file (default\n"
           "                      sqlite:./zorvek-server.db), or postgresql://USER@HOST:PORT/DB, a\n"
           "                      PostgreSQL database several servers may share (password from\n"
           "                      PGPASSWORD or ~/.pgpass)\n"
           "  --grant-rules FILE  JSON grant rules instead of the built-in ones\n"
           "  --max-connections N connections open at once (default 10000); more wait\n"
           "  --new-players-per-minute N  logins that create a player, per server process\n"
           "                      (default 1000; 0: no limit)\n"
           "  payouts list        pending withdrawals: id, player, cents, time (UTC+8)\n"
           "  payouts pay ID      marks the withdrawal paid\n"
           "  payouts refuse ID   marks it refused and returns its amount to the balance\n"
           "  audit               checks balances against the ledger and withdrawals; exit 1 on a problem\n";
}

}  // namespace gameserver
