// Keys of the data a game event carries for its actions.
#pragma once

#include <string_view>

namespace zorvek::Constant::EventKey {

// The trigger row that runs, written by the trigger engine before the action.
inline constexpr std::string_view TriggerInfo = "TriggerInfo";

// Kept from the shared template; nothing in the game reads or writes them.
inline constexpr std::string_view Position = "position";
inline constexpr std::string_view IsHero = "isHero";
inline constexpr std::string_view TargetId = "targetId";
inline constexpr std::string_view TargetSkill = "targetSkill";
inline constexpr std::string_view EffectId = "effectId";

}  // namespace zorvek::Constant::EventKey
