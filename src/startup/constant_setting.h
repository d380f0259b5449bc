// Keys of the framework settings the game reads and writes.
#pragma once

#include <string_view>

namespace zorvek::Constant::Setting {

inline constexpr std::string_view Language = "Setting.Language";
// A sound group's switch and volume, {0} the group's name; the six keys below are these for the
// game's groups Music, Sound and UISound.
inline constexpr std::string_view GroupMuted = "Setting.{0}Muted";
inline constexpr std::string_view GroupVolume = "Setting.{0}Volume";
inline constexpr std::string_view MusicMuted = "Setting.MusicMuted";
inline constexpr std::string_view MusicVolume = "Setting.MusicVolume";
inline constexpr std::string_view SoundMuted = "Setting.SoundMuted";
inline constexpr std::string_view SoundVolume = "Setting.SoundVolume";
inline constexpr std::string_view UISoundMuted = "Setting.UISoundMuted";
inline constexpr std::string_view UISoundVolume = "Setting.UISoundVolume";
// Kept from the shared template; nothing reads or writes them.
inline constexpr std::string_view QualityLevel = "Setting.QualityLevel";
inline constexpr std::string_view Vibrate = "Vibrate";
inline constexpr std::string_view IsIphoneX = "IsIphoneX";

}  // namespace zorvek::Constant::Setting
