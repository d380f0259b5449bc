// Types of the named values a condition reads from a game event.
#pragma once

#include <cstdint>

namespace zorvek {

enum class DataType : std::int32_t {
    BT_BOOL = 1,
    BT_INT = 2,
    // No value is ever classed as a text.
    BT_STRING = 3,
};

}  // namespace zorvek
