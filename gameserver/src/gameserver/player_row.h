// The server's account of one player, as one row of the players table holds it.
#pragma once

#include <cstdint>
#include <string>

namespace gameserver {

struct PlayerRow {
    std::string mPlayerId{};
    std::string mDeviceId{};  // the device that created the player; only it may use the id
    std::string mNickName{};
    std::string mIconUrl{};
    std::string mOpenId{};
    std::int64_t mGuideStep = 0;
    std::int64_t mLevel = 1;
    std::int64_t mScore = 0;
    std::int64_t mMoney = 0;            // cents; changed only with a ledger row
    std::int64_t mTotalMoney = 0;       // cents; sum of every credit
    std::int64_t mWithdrawalCount = 0;  // the game's mNewPlayerCash
    std::int64_t mPassLevelBonus = 0;
    std::int64_t mCreatedAt = 0;    // UTC seconds
    std::int64_t mLastLoginAt = 0;  // UTC seconds; 0 before the first login
};

}  // namespace gameserver
