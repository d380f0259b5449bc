// Reply to "addCash" and "doubleCash": the cents granted and the id needed to double them.
#pragma once

#include <cstdint>
#include <string>

#include "server/net_value.h"

namespace zorvek {

class NetBonusValue : public NetValue {
  public:
    std::int32_t mMoney = 0;
    // The server's count of collected pass-level bonuses; the game does not use it.
    std::int32_t mPassLevelBonus = 0;
    std::string mWalletId;

    ZV_JSON_RECORD_DERIVED(NetBonusValue, NetValue, mMoney, mPassLevelBonus, mWalletId)
};

}  // namespace zorvek
