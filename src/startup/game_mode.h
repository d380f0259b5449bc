// The game modes of the shared template's main procedure.
#pragma once

namespace zorvek {

enum class GameMode {
    Arcade = 0,
    Survival = 1,
    Time = 2,
    Prize = 3,
};

}  // namespace zorvek
