// One change of a player's balance as the ledger records it, and what applying it gave.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace gameserver {

// What caused a balance change; stored in the ledger as its name.
enum class LedgerKind {
    Grant,       // "addCash": a bonus the server granted (a credit)
    Double,      // "doubleCash": the same amount again for one grant (a credit)
    Withdrawal,  // "outCash": money leaving the balance (counts as one withdrawal)
    Refund,      // "refund": a refused withdrawal's amount coming back (not a credit)
};

constexpr std::string_view LedgerKindName(LedgerKind kind) {
    switch (kind) {
        case LedgerKind::Grant:
            return "addCash";
        case LedgerKind::Double:
            return "doubleCash";
        case LedgerKind::Withdrawal:
            return "outCash";
        case LedgerKind::Refund:
            return "refund";
    }
    return "";
}

struct LedgerEntry {
    std::string mPlayerId;
    std::int64_t mAmount = 0;  // cents; positive for credits and refunds, negative for withdrawals
    LedgerKind mKind = LedgerKind::Grant;
    std::string mReference;  // the cause's own id (a wallet id, a withdrawal id), may be empty
    std::int64_t mAt = 0;    // UTC seconds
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

// A player whose stored balance is negative or differs from the sum of its ledger rows.
struct BalanceMismatch {
    std::string mPlayerId;
    std::int64_t mBalance = 0;
    std::int64_t mLedgerSum = 0;
};

}  // namespace gameserver
