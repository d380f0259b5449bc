// Names of the keys the game keeps in the persistent store and the dictionary data.
#pragma once

#include <string_view>

namespace zorvek::Constant::DataKey {

// The quoted text, not the constant's name, is what a look-up uses, so changing it leaves values
// already stored under the old text unreachable. CheckDataVersion reads this one as an integer and
// takes 1 when it is absent.
inline constexpr std::string_view DataVersion = "DataVersion";
inline constexpr std::string_view UserData = "UserData";
// The prefix, the dot and the lower-case n belong to the key; DictionaryDao and GMDictionaryData
// match keys exactly, so "NeedOffLine" would not find an entry stored under "play.needOffLine".
inline constexpr std::string_view NeedOffLine = "play.needOffLine";
inline constexpr std::string_view OfflineTime = "play.offlineTime";
inline constexpr std::string_view OffLineData = "OffLineData";
inline constexpr std::string_view SoundSwitch = "SoundSwitch";
inline constexpr std::string_view MusicSwitch = "MusicSwitch";
inline constexpr std::string_view VibrateSwitch = "VibrateSwitch";
// Off (0) unless the player turns it on, unlike the other switches.
inline constexpr std::string_view ReducedMotionSwitch = "ReducedMotionSwitch";
inline constexpr std::string_view RockerSwitch = "RockerSwitch";
inline constexpr std::string_view CameraCoefficient = "CameraCoefficient";
inline constexpr std::string_view PowerEntryData = "PowerEntryData";
inline constexpr std::string_view ContinueBattleSwitch = "ContinueBattleSwitch";
inline constexpr std::string_view CumulativeOnLine = "CumulativeOnLine";
inline constexpr std::string_view CumulativeCheckpoint = "CumulativeCheckpoint";
inline constexpr std::string_view CumulativeAd = "CumulativeAd";
inline constexpr std::string_view TaskKnob = "TaskKnob";
inline constexpr std::string_view ShopBoxKnob = "ShopBoxKnob";
inline constexpr std::string_view BattleData = "BattleData";
inline constexpr std::string_view OpenChapter = "OpenChapter";

}  // namespace zorvek::Constant::DataKey
