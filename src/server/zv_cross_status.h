// State of the current level run, kept by GameService.
#pragma once

#include <cstdint>

namespace zorvek {

enum class ZVCrossStatus : std::int32_t {
    CS_Gaming = 0,
    CS_Succeed = 1,
    CS_Failure = 2,
    CS_Cancel = 3,
};

}  // namespace zorvek
