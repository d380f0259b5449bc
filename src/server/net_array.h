// A list reply: {"bId":n,"value":[...]} with each element in T's own JSON form.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/json_record.h"

namespace zorvek {

template <typename T>
class NetArray {
  public:
    std::vector<T>& Value() { return value; }
    const std::vector<T>& Value() const { return value; }
    // 0 when the reply carried no list.
    int Count() const { return static_cast<int>(value.size()); }
    // Element idx; out-of-range indices throw std::out_of_range.
    const T& Get(int idx) const { return value.at(static_cast<std::size_t>(idx)); }

    std::int32_t bId = 0;

  private:
    std::vector<T> value;

    ZV_JSON_RECORD(NetArray, bId, value)
};

}  // namespace zorvek
