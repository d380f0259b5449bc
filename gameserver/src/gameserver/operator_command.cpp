/*
 * Carries out one operator subcommand and turns its outcome into text and an exit code. Run opens
 * the store, then either audits it directly or goes through Payouts to list, pay or refuse
 * withdrawals. The helpers each print their result and return the code that Run passes on;
 * exceptions derived from std::exception end in Run as one line on `err`.
 */
#include "gameserver/operator_command.h"

#include <fmt/format.h>

#include <exception>
#include <memory>
#include <ostream>

#include "gameserver/audit.h"
#include "gameserver/game_day.h"
#include "gameserver/payouts.h"

namespace gameserver {
namespace {

constexpr const char* StateName(WithdrawalState state) {
    switch (state) {
        case WithdrawalState::Pending:
            return "pending";
        case WithdrawalState::Paid:
            return "paid";
        case WithdrawalState::Refused:
            return "refused";
    }
    // Reached only by a value outside the enum.
    return "unknown";
}

// The heading is printed even when nothing is pending, so an empty list still shows as an answer.
// Columns are separated by tabs.
int ListPending(Payouts& payouts, std::ostream& out) {
    out << "id\tplayer\tcents\ttime (UTC+8)\n";
    for (const WithdrawalRow& withdrawal : payouts.Pending()) {
        out << fmt::format("{}\t{}\t{}\t{}\n", withdrawal.mWithdrawalId, withdrawal.mPlayerId,
                           withdrawal.mAmount, GameTimeText(withdrawal.mCreatedAt));
    }
    return OperatorCommand::kExitOk;
}

// Words the outcome of Pay and Refuse alike. The id comes as its own argument because the row in
// `result` is left at its defaults when no withdrawal was found.
int ReportSettled(const SettleResult& result, std::int64_t withdrawalId, std::ostream& out,
                  std::ostream& err) {
    const WithdrawalRow& withdrawal = result.mWithdrawal;
    switch (result.mStatus) {
        case SettleStatus::NotFound:
            err << fmt::format("zorvek-server: no withdrawal {}\n", withdrawalId);
            return OperatorCommand::kExitFailed;
        case SettleStatus::NotPending:
            // The row holds the state found in the store, so the message tells whether the earlier
            // decision was paid or refused.
            err << fmt::format("zorvek-server: withdrawal {} is already {}\n", withdrawalId,
                               StateName(withdrawal.mState));
            return OperatorCommand::kExitFailed;
        case SettleStatus::Settled:
            break;
    }
    // Settling has put the new state into the row, which tells a payment from a refusal here. Only
    // a refusal moves money, so only that message gives the balance.
    if (withdrawal.mState == WithdrawalState::Paid) {
        out << fmt::format("withdrawal {} paid: {} cents to player {}\n", withdrawalId, withdrawal.mAmount,
                           withdrawal.mPlayerId);
    } else {
        out << fmt::format("withdrawal {} refused: {} cents back to player {}, balance {} cents\n",
                           withdrawalId, withdrawal.mAmount, withdrawal.mPlayerId, result.mBalance);
    }
    return OperatorCommand::kExitOk;
}

// The problems are this command's result and go to `out`; the exit code alone lets a script tell a
// failed audit from a good one.
int RunAudit(PlayerStore& store, std::ostream& out) {
    const AuditReport report = Audit(store);
    for (const std::string& problem : report.mProblems) {
        out << problem << '\n';
    }
    if (report.Clean()) {
        out << "audit: clean\n";
        return OperatorCommand::kExitOk;
    }
    out << fmt::format("audit: {} problem(s)\n", report.mProblems.size());
    return OperatorCommand::kExitFailed;
}

}  // namespace

int OperatorCommand::Run(const ServerCommandLine& line, const StoreOpener& open, std::ostream& out,
                         std::ostream& err, const Clock& clock) {
    // Covers opening the store as well as the work on it, so a store that cannot be opened gives a
    // message and kExitFailed.
    try {
        StoreSettings settings;
        settings.mCreate = false;
        const std::unique_ptr<PlayerStore> store = open(settings);
        if (line.mAction == ServerCommandLine::Action::Audit) {
            return RunAudit(*store, out);
        }
        // Keeps a reference to the store, which is declared earlier and so is destroyed later.
        Payouts payouts(*store, clock);
        // Each verb returns from its case; a value that matches none falls through to kExitFailed.
        switch (line.mPayoutVerb) {
            case ServerCommandLine::PayoutVerb::List:
                return ListPending(payouts, out);
            case ServerCommandLine::PayoutVerb::Pay:
                return ReportSettled(payouts.Pay(line.mWithdrawalId), line.mWithdrawalId, out, err);
            case ServerCommandLine::PayoutVerb::Refuse:
                return ReportSettled(payouts.Refuse(line.mWithdrawalId), line.mWithdrawalId, out, err);
        }
    } catch (const std::exception& error) {
        err << "zorvek-server: " << error.what() << '\n';
    }
    return kExitFailed;
}

}  // namespace gameserver
