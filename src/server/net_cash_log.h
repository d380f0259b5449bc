// One past withdrawal, as listed by "getCash".
#pragma once

#include <cstdint>
#include <string>

#include "server/net_value.h"

namespace zorvek {

class NetCashLog : public NetValue {
  public:
    std::int32_t mMoney = 0;
    // Withdrawal state: index of the state mark shown.
    std::int32_t mType = 0;
    // Withdrawal time, as shown.
    std::string mOutTime;

    ZV_JSON_RECORD_DERIVED(NetCashLog, NetValue, mMoney, mType, mOutTime)
};

}  // namespace zorvek
