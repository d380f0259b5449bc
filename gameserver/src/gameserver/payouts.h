// What an operator does with withdrawals: list the pending ones, mark one paid, or refuse it.
#pragma once

#include <cstdint>
#include <vector>

#include "gameserver/clock.h"
#include "gameserver/player_store.h"
#include "gameserver/withdrawal_row.h"

namespace gameserver {

enum class SettleStatus {
    Settled,
    NotFound,
    NotPending,  // already paid or refused; nothing changed
};

struct SettleResult {
    SettleStatus mStatus = SettleStatus::NotFound;
    WithdrawalRow mWithdrawal;  // as it is now (when found)
    std::int64_t mBalance = 0;  // the player's balance after settling
};

class Payouts {
  public:
    // The store must outlive this object.
    Payouts(PlayerStore& store, Clock clock);

    // Oldest first.
    std::vector<WithdrawalRow> Pending();
    SettleResult Pay(std::int64_t withdrawalId);
    // Returns the amount to the balance with a refund ledger row of its own kind, which is no
    // credit. The withdrawal still counts: for the withdrawal count, the one-a-day rule and the
    // new-player amount.
    SettleResult Refuse(std::int64_t withdrawalId);

  private:
    SettleResult Settle(std::int64_t withdrawalId, WithdrawalState state);

    PlayerStore& m_Store;
    Clock m_Clock;
};

}  // namespace gameserver
