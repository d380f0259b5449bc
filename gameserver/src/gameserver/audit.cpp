/*
 * Gathers a store's accounting faults as lines of text, reading balances and withdrawals within
 * one transaction. The store's queries pick the suspicious rows, and the code here only words what
 * is wrong with each.
 */
#include "gameserver/audit.h"

#include <fmt/format.h>

namespace gameserver {

AuditReport Audit(PlayerStore& store) {
    AuditReport report;
    store.Transact([&](PlayerTransaction& transaction) {
        // Clearing inside the work keeps lines from appearing twice should the store run it more
        // than once.
        report = {};
        for (const BalanceMismatch& player : transaction.UnsoundBalances()) {
            if (player.mBalance < 0) {
                report.mProblems.push_back(fmt::format("player {}: negative balance of {} cents",
                                                       player.mPlayerId, player.mBalance));
            }
            // Independent of the test above, so one player can give two lines: a balance of -5
            // with a ledger sum of 10 is both negative and mismatched.
            if (player.mBalance != player.mLedgerSum) {
                report.mProblems.push_back(
                    fmt::format("player {}: balance {} cents, but its ledger sums to {}", player.mPlayerId,
                                player.mBalance, player.mLedgerSum));
            }
        }
        for (const WithdrawalRow& withdrawal : transaction.WithdrawalsMissingLedgerRows()) {
            report.mProblems.push_back(
                fmt::format("withdrawal {} of player {} ({} cents): {}", withdrawal.mWithdrawalId,
                            withdrawal.mPlayerId, withdrawal.mAmount,
                            withdrawal.mState == WithdrawalState::Refused
                                ? "refused, but its ledger row or refund row is missing"
                                : "its ledger row is missing"));
        }
    });
    return report;
}

}  // namespace gameserver
