// Life state of one board block: removed, resting in its cell, or on its way to a new cell.
#pragma once

namespace zorvek {

enum class BlockState {
    Disable = 0,
    Stable = 1,
    Moving = 2,
};

}  // namespace zorvek
