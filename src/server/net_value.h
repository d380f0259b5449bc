// Base of every server request and reply value: the failure code, 0 on success.
#pragma once

#include <cstdint>

#include "engine/json_record.h"

namespace zorvek {

class NetValue {
  public:
    virtual ~NetValue() = default;

    std::int32_t Error() const { return error; }
    void SetError(std::int32_t code) { error = code; }

  protected:
    // Only the concrete values exist on their own.
    NetValue() = default;
    NetValue(const NetValue&) = default;
    NetValue& operator=(const NetValue&) = default;

  private:
    std::int32_t error = 0;

    ZV_JSON_RECORD(NetValue, error)
};

}  // namespace zorvek
