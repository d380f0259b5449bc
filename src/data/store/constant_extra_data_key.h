// Further store key names kept for data classes of later features; nothing reads them yet.
#pragma once

#include <string_view>

namespace zorvek::Constant::ExtraDataKey {

inline constexpr std::string_view Task = "Task";
inline constexpr std::string_view Gashapon = "Gashapon";
inline constexpr std::string_view SkinTrial = "SkinTrial";
inline constexpr std::string_view FestivalEvent = "Event2019101";
inline constexpr std::string_view AdBall = "AdBall";
inline constexpr std::string_view Piece = "Piece";

}  // namespace zorvek::Constant::ExtraDataKey
