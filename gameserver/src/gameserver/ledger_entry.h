// One change of a player's balance as the ledger records it, and what applying it gave.
#pragma once

#include <cstdint>
#include <string>

namespace gameserver {

struct LedgerEntry {
    std::string mPlayerId;
    std::int64_t mAmount = 0;  // cents; positive credits, negative debits (withdrawals)
    std::string mKind;         // what caused it, e.g. the command name
    std::string mReference;    // the cause's own id (a wallet id, an amount row), may be empty
    std::int64_t mAt = 0;      // UTC seconds
};

enum class BalanceChangeStatus {
    Applied,
    PlayerNotFound,
    OutOfRange,  // the balance would go below 0 or beyond what a 32-bit count of cents holds
};

struct BalanceChange {
    BalanceChangeStatus mStatus = BalanceChangeStatus::PlayerNotFound;
    std::int64_t mBalance = 0;  // the balance after the change (unchanged when refused)
};

}  // namespace gameserver
