// Names of the procedure data the procedures share through their state machine.
#pragma once

#include <string_view>

namespace zorvek::Constant::ProcedureData {

inline constexpr std::string_view NextSceneId = "NextSceneId";
inline constexpr std::string_view GameMode = "GameMode";
inline constexpr std::string_view ChooseZXAngle = "chooseZXAngle";

}  // namespace zorvek::Constant::ProcedureData
