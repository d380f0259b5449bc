/*
 * Lists pending withdrawals and settles single ones. Pay and Refuse both go through Settle, which
 * does its reads, check and writes inside one store transaction, so a withdrawal's state and the
 * refund belong together.
 */
#include "gameserver/payouts.h"

#include <optional>
#include <string>
#include <utility>

namespace gameserver {

Payouts::Payouts(PlayerStore& store, Clock clock) : m_Store(store), m_Clock(std::move(clock)) {}

std::vector<WithdrawalRow> Payouts::Pending() {
    std::vector<WithdrawalRow> pending;
    m_Store.Transact([&](PlayerTransaction& transaction) { pending = transaction.PendingWithdrawals(); });
    return pending;
}

SettleResult Payouts::Pay(std::int64_t withdrawalId) {
    return Settle(withdrawalId, WithdrawalState::Paid);
}

SettleResult Payouts::Refuse(std::int64_t withdrawalId) {
    return Settle(withdrawalId, WithdrawalState::Refused);
}

SettleResult Payouts::Settle(std::int64_t withdrawalId, WithdrawalState state) {
    // Read once, so the settling time and the refund's ledger time are equal.
    const std::int64_t now = m_Clock();
    SettleResult result;
    m_Store.Transact([&](PlayerTransaction& transaction) {
        // Should the body run more than once, nothing from an earlier run is left in the result.
        result = {};
        const std::optional<WithdrawalRow> withdrawal = transaction.FindWithdrawal(withdrawalId);
        if (!withdrawal) {
            return;
        }
        result.mWithdrawal = *withdrawal;
        const std::optional<PlayerRow> player = transaction.FindPlayer(withdrawal->mPlayerId);
        result.mBalance = player ? player->mMoney : 0;
        // Checked in the same transaction as the change below, so refusing twice cannot refund
        // twice.
        if (withdrawal->mState != WithdrawalState::Pending) {
            result.mStatus = SettleStatus::NotPending;
            return;
        }
        transaction.SettleWithdrawal(withdrawalId, state, now);
        // Refusing a withdrawal of 500 cents at a balance of 200 gives 700; paying it leaves 200,
        // as the amount went out with the withdrawal.
        if (state == WithdrawalState::Refused) {
            result.mBalance = transaction.ApplyCheckedBalanceChange({withdrawal->mPlayerId,
                                                                     withdrawal->mAmount, LedgerKind::Refund,
                                                                     std::to_string(withdrawalId), now});
        }
        // The row was copied before settling, so the copy is brought up to date by hand.
        result.mWithdrawal.mState = state;
        result.mWithdrawal.mSettledAt = now;
        result.mStatus = SettleStatus::Settled;
    });
    return result;
}

}  // namespace gameserver
