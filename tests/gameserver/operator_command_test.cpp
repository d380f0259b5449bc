// The operator subcommands on a live server's store: payouts list, pay and refuse, and the audit.
#include "gameserver/operator_command.h"

#include <fmt/format.h>
#include <gtest/gtest.h>

#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "gameserver/open_player_store.h"
#include "gameserver/player_store.h"
#include "gameserver/server_command_line.h"
#include "server_fixture.h"

namespace gameserver {
namespace {

using test::Reply;

// In seconds, the unit of the fixture's clock `now`.
constexpr std::int64_t kDay = 86400;

// What one command left behind. The exit code starts at -1, a value no test expects, so an Outcome
// that was never filled in cannot pass for a result.
struct Outcome {
    int exit = -1;
    std::string out;
    std::string err;
};

class OperatorCommands : public test::ServerOnLoopback {
  protected:
    // Each range runs from 40 to 40, so a credit is 40 cents whatever is drawn. The tests rely on
    // this for exact balances: 40 credited less 30 withdrawn leaves 10.
    OperatorCommands() { rules.mBands = {{0, {{{40, 40}, {40, 40}, {40, 40}}}}}; }

    // A bound player with 40 cents credited, of which 30 are withdrawn at `now`.
    std::string PlayerWithWithdrawal(const std::string& device) {
        const std::string id = NewPlayer({.openId = "wx-" + device}, device);
        // Later numbers rest on both requests succeeding. EXPECT is used because gtest's ASSERT
        // macros need a function that returns void.
        EXPECT_EQ(Send("addCash", R"({"error":0,"value":3})", device, id).Error(), 0);
        EXPECT_EQ(Send("outCash", R"({"error":0,"value":1})", device, id).Error(), 0);
        return id;
    }

    // Runs a command inside the test process, from argument parsing to exit code, against the
    // database that the live server is using.
    Outcome Run(const std::vector<std::string>& arguments) {
        const ServerCommandLine line = ServerCommandLine::Parse(arguments);
        EXPECT_NE(line.mAction, ServerCommandLine::Action::Fail) << line.mError;
        std::ostringstream out;
        std::ostringstream err;
        Outcome outcome;
        // The command picks the settings and the opener adds the address from the parsed line. It
        // holds `line` by reference, which is fine as long as it is used only before this function
        // returns.
        const StoreOpener open = [&line](const StoreSettings& settings) {
            return OpenPlayerStore(line.mStore, settings);
        };
        // The command reads the same clock as the server, so a test that moves `now` moves both.
        outcome.exit = OperatorCommand::Run(line, open, out, err, [this] { return now.load(); });
        outcome.out = out.str();
        outcome.err = err.str();
        return outcome;
    }
    // Puts the store's address before the words: {"pay", "1"} runs as payouts --db, the address,
    // pay 1.
    Outcome Payouts(const std::vector<std::string>& words) {
        std::vector<std::string> arguments = {"payouts", "--db", store.DbArgument()};
        arguments.insert(arguments.end(), words.begin(), words.end());
        return Run(arguments);
    }
    Outcome AuditStore() { return Run({"audit", "--db", store.DbArgument()}); }
};

TEST_F(OperatorCommands, ListShowsThePendingWithdrawalsOldestFirst) {
    const std::string first = PlayerWithWithdrawal("D1");
    // One hour, which shows in the list as 06:13 and 07:13 and fixes which withdrawal is the
    // older.
    now += 3600;
    const std::string second = PlayerWithWithdrawal("D2");
    const Outcome both = Payouts({"list"});
    EXPECT_EQ(both.exit, 0);
    EXPECT_EQ(both.out, fmt::format("id\tplayer\tcents\ttime (UTC+8)\n1\t{}\t30\t2023-11-15 06:13\n"
                                    "2\t{}\t30\t2023-11-15 07:13\n",
                                    first, second));
    // Paying takes withdrawal 1 off the list, while number 2 keeps its id.
    EXPECT_EQ(Payouts({"pay", "1"}).exit, 0);
    EXPECT_EQ(Payouts({"list"}).out,
              fmt::format("id\tplayer\tcents\ttime (UTC+8)\n2\t{}\t30\t2023-11-15 07:13\n", second));
}

TEST_F(OperatorCommands, PayMarksAWithdrawalPaidOnce) {
    const std::string id = PlayerWithWithdrawal("D1");
    const Outcome paid = Payouts({"pay", "1"});
    EXPECT_EQ(paid.exit, 0);
    EXPECT_EQ(paid.out, fmt::format("withdrawal 1 paid: 30 cents to player {}\n", id));
    // Paid is final: neither a second payment nor a refusal is let through, and both give the same
    // message.
    for (const char* verb : {"pay", "refuse"}) {
        const Outcome again = Payouts({verb, "1"});
        EXPECT_EQ(again.exit, 1);
        EXPECT_EQ(again.err, "zorvek-server: withdrawal 1 is already paid\n");
    }
    // Players see a paid withdrawal as type 1 and a refused one as type 2. The default of -1 makes
    // a missing field fail the check.
    EXPECT_EQ(Send("getCash", "{}", "D1", id).data["value"][0].value("mType", -1), 1);
    // Paying moves no balance: the 30 cents had already left it when the withdrawal was made, 40 -
    // 30 = 10.
    EXPECT_EQ(Send("findData", "{}", "D1", id).data.value("mMoney", -1), 10);
}

// The withdrawal still counts (the count, the one-a-day rule, the new-player amount); its amount
// comes back without being a credit (not in the day's credits, the cap or the total).
TEST_F(OperatorCommands, RefuseReturnsTheAmountWithoutCountingItAsACredit) {
    const std::string id = PlayerWithWithdrawal("D1");
    const Outcome refused = Payouts({"refuse", "1"});
    EXPECT_EQ(refused.exit, 0);
    EXPECT_EQ(refused.out,
              fmt::format("withdrawal 1 refused: 30 cents back to player {}, balance 40 cents\n", id));
    const Reply found = Send("findData", "{}", "D1", id);
    EXPECT_EQ(found.data.value("mMoney", -1), 40);
    // Had the returned 30 cents counted as a credit, this would be 70.
    EXPECT_EQ(found.data.value("mDailyCash", -1), 40);
    EXPECT_EQ(found.data.value("mNewPlayerCash", -1), 1);
    EXPECT_EQ(Send("getCash", "{}", "D1", id).data["value"][0].value("mType", -1), 2);
    EXPECT_EQ(Send("outCash", R"({"error":0,"value":1})", "D1", id).Error(), 1);
    // On the next game day the request is turned down with error 2 instead of the same day's error
    // 1.
    now += kDay;
    EXPECT_EQ(Send("outCash", R"({"error":0,"value":2})", "D1", id).Error(), 2);
    std::optional<PlayerRow> row;
    // The total is read from the store itself; it too would be 70 if the refund were a credit.
    store.Open()->Transact([&](PlayerTransaction& t) { row = t.FindPlayer(id); });
    EXPECT_EQ(row->mTotalMoney, 40);
}

TEST_F(OperatorCommands, UnknownWithdrawalsAndMissingStoresFail) {
    // One withdrawal does exist, so 99 is refused for its number and not because the table is
    // empty.
    PlayerWithWithdrawal("D1");
    for (const char* verb : {"pay", "refuse"}) {
        const Outcome unknown = Payouts({verb, "99"});
        EXPECT_EQ(unknown.exit, 1);
        EXPECT_EQ(unknown.err, "zorvek-server: no withdrawal 99\n");
    }
    const StoreAddress missing = store.Missing();
    // A SQLite path needs the scheme in front on the command line, while the PostgreSQL target is
    // passed as it stands. The expected messages differ too: PostgreSQL's shows the address in its
    // Masked() form.
    const std::string db = test::TestStore::Postgres() ? missing.mTarget : "sqlite:" + missing.mTarget;
    const std::string says =
        test::TestStore::Postgres()
            ? fmt::format("no store in the database {}: it has no schema_version table", missing.Masked())
            : fmt::format("no database at '{}'", missing.mTarget);
    // Twice: the first made no store there either.
    for (int run = 0; run < 2; ++run) {
        const Outcome audit = Run({"audit", "--db", db});
        EXPECT_EQ(audit.exit, 1);
        EXPECT_EQ(audit.err, fmt::format("zorvek-server: {}\n", says));
    }
}

struct HandEdit {
    const char* name;
    // Both statements are formatted with {second} alone, so naming {first} in them would throw.
    // Only the finding may use either id.
    const char* edit;
    const char* undo;
    const char* finding;  // with {first} and {second} for the player ids
};

class AuditOfHandEdits : public OperatorCommands, public ::testing::WithParamInterface<HandEdit> {};

TEST_P(AuditOfHandEdits, FailsUntilTheEditIsUndone) {
    const std::string first = PlayerWithWithdrawal("D1");
    const std::string second = PlayerWithWithdrawal("D2");
    // Leaves one refused withdrawal with its refund (balance 40) and one pending (balance 10), as
    // the cases edit rows of both kinds.
    ASSERT_EQ(Payouts({"refuse", "1"}).exit, 0);
    EXPECT_EQ(AuditStore().out, "audit: clean\n");
    // A hand edit goes past the balance's CHECK: the audit must find what such an edit leaves.
    const auto execute = [&](const char* sql) {
        const std::string edit = fmt::format(fmt::runtime(sql), fmt::arg("second", second));
        // NOT VALID restores the constraint without checking existing rows; otherwise the -5 of
        // the Negative case would make that step fail. It has to be restored because the undo
        // drops it by name again.
        store.Execute(
            test::TestStore::Postgres()
                ? "ALTER TABLE players DROP CONSTRAINT players_money_check; " + edit +
                      "; ALTER TABLE players ADD CONSTRAINT players_money_check CHECK (money >= 0) NOT VALID"
                : "PRAGMA ignore_check_constraints = ON; " + edit);
    };
    execute(GetParam().edit);
    const Outcome found = AuditStore();
    EXPECT_EQ(found.exit, 1);
    // Looks for the finding anywhere in the output, so a case need not spell out the rest. Only
    // Balance pins the closing problem count as well.
    EXPECT_NE(found.out.find(fmt::format(fmt::runtime(GetParam().finding), fmt::arg("first", first),
                                         fmt::arg("second", second))),
              std::string::npos)
        << found.out;
    execute(GetParam().undo);
    const Outcome clean = AuditStore();
    EXPECT_EQ(clean.exit, 0);
    EXPECT_EQ(clean.out, "audit: clean\n");
}

// Balance turns the second player's 10 into 15 while the ledger still sums to 10. The ledger
// references '1' and '2' are the withdrawal ids. The last undo must ask for reference '1' as well
// as the kind, or it would turn the players' real addCash rows into refunds.
INSTANTIATE_TEST_SUITE_P(
    Server, AuditOfHandEdits,
    ::testing::Values(
        HandEdit{"Balance", "UPDATE players SET money = money + 5 WHERE player_id = '{second}'",
                 "UPDATE players SET money = money - 5 WHERE player_id = '{second}'",
                 "player {second}: balance 15 cents, but its ledger sums to 10\naudit: 1 problem(s)\n"},
        HandEdit{"Negative", "UPDATE players SET money = -5 WHERE player_id = '{second}'",
                 "UPDATE players SET money = 10 WHERE player_id = '{second}'",
                 "player {second}: negative balance of -5 cents\n"},
        HandEdit{"WithdrawalWithoutItsRow",
                 "UPDATE ledger SET reference = 'x' WHERE kind = 'outCash' AND reference = '2'",
                 "UPDATE ledger SET reference = '2' WHERE reference = 'x'",
                 "withdrawal 2 of player {second} (30 cents): its ledger row is missing\n"},
        HandEdit{"RefusalWithoutItsRefund", "UPDATE ledger SET kind = 'addCash' WHERE kind = 'refund'",
                 "UPDATE ledger SET kind = 'refund' WHERE kind = 'addCash' AND reference = '1'",
                 "withdrawal 1 of player {first} (30 cents): refused, but its ledger row or refund row is "
                 "missing\n"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace gameserver
