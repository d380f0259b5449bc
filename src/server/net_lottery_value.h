// Lottery reply of the shared command vocabulary; this game never receives one.
#pragma once

#include <cstdint>
#include <string>

#include "server/net_value.h"

namespace zorvek {

class NetLotteryValue : public NetValue {
  public:
    NetLotteryValue() = default;
    explicit NetLotteryValue(std::int32_t v) : value(v) {}

    std::int32_t value = 0;
    std::string code;
    std::string secretKey;

    ZV_JSON_RECORD_DERIVED(NetLotteryValue, NetValue, value, code, secretKey)
};

}  // namespace zorvek
