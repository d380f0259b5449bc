// Reply to "playerLogin": the server's authoritative copy of the player.
#pragma once

#include <cstdint>
#include <string>

#include "server/net_value.h"

namespace zorvek {

class NetPlayerData : public NetValue {
  public:
    std::string mPlayerId;
    std::int32_t mDailyCash = 0;
    std::int32_t mLastLoginTime = 0;
    // The server treats the player as new.
    bool mNewUser = false;
    std::int32_t mMoney = 0;
    std::string mOpenId;
    // Withdrawals made.
    std::int32_t mNewPlayerCash = 0;
    std::int32_t mPassLevelBonus = 0;
    std::int32_t mScore = 0;
    std::int32_t mLevel = 0;
    std::string mNickName;
    std::string mIconUrl;

    ZV_JSON_RECORD_DERIVED(NetPlayerData, NetValue, mPlayerId, mDailyCash, mLastLoginTime, mNewUser, mMoney,
                           mOpenId, mNewPlayerCash, mPassLevelBonus, mScore, mLevel, mNickName, mIconUrl)
};

}  // namespace zorvek
