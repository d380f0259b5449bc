// One withdrawal a player asked for, as the withdrawals table holds it.
#pragma once

#include <cstdint>
#include <string>

namespace gameserver {

// The values are the game's withdrawal-log state marks.
enum class WithdrawalState : int {
    Pending = 0,
    Paid = 1,
    Refused = 2,  // the amount went back to the balance
};

struct WithdrawalRow {
    std::int64_t mWithdrawalId = 0;  // given by the store
    std::string mPlayerId;
    int mAmountId = 0;         // the withdrawal-amount row asked for
    std::int64_t mAmount = 0;  // cents
    bool mNewPlayersOnly = false;
    std::int64_t mGameDay = 0;  // GameDay of mCreatedAt
    WithdrawalState mState = WithdrawalState::Pending;
    std::int64_t mCreatedAt = 0;  // UTC seconds
    std::int64_t mSettledAt = 0;  // UTC seconds of pay or refuse; 0 while pending
};

}  // namespace gameserver
