// The game's forms by id; each id is the key of a UI-form table row and names the form's logic class.
#pragma once

#include <cstdint>
#include <string>

namespace zorvek {

enum class UIFormId : std::int32_t {
    Undefined = 0,
    BattleLayer = 100,
    PassLevelLayer = 101,
    BonusLayer = 102,
    PauseLayer = 103,
    MsgDialog = 104,
};

// The enumerator's name ("BattleLayer"); the decimal number for a value without one.
std::string UIFormIdName(UIFormId id);

}  // namespace zorvek
