// Where a command's request comes from; only RS_MYDATA commands are sent.
#pragma once

#include <cstdint>

namespace zorvek {

enum class ERequestStatus : std::int32_t {
    RS_NONE = 0,
    RS_MYDATA = 1,
    RS_URL = 2,
    RS_END = 3,
};

}  // namespace zorvek
