// A server value holding one text (server time, wallet id...).
#pragma once

#include <string>
#include <utility>

#include "server/net_value.h"

namespace zorvek {

class NetStringValue : public NetValue {
  public:
    NetStringValue() = default;
    explicit NetStringValue(std::string v) : value(std::move(v)) {}

    const std::string& Value() const { return value; }
    void SetValue(std::string v) { value = std::move(v); }

  private:
    std::string value;

    ZV_JSON_RECORD_DERIVED(NetStringValue, NetValue, value)
};

}  // namespace zorvek
