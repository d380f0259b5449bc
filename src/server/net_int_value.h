// A server value holding one integer (bonus kind, amount row id, upload result...).
#pragma once

#include <cstdint>

#include "server/net_value.h"

namespace zorvek {

class NetIntValue : public NetValue {
  public:
    NetIntValue() = default;
    explicit NetIntValue(std::int32_t v) : value(v) {}

    std::int32_t Value() const { return value; }
    void SetValue(std::int32_t v) { value = v; }

  private:
    std::int32_t value = 0;

    ZV_JSON_RECORD_DERIVED(NetIntValue, NetValue, value)
};

}  // namespace zorvek
