// Graphics quality levels a device model can be given.
#pragma once

namespace zorvek {

enum class QualityLevelType {
    Fastest = 0,
    Fast = 1,
    Simple = 2,
    Good = 3,
    Beautiful = 4,
    Fantastic = 5,
};

}  // namespace zorvek
