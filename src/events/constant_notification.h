// Event ids and event keys of the game's notifications.
#pragma once

#include <string_view>

namespace zorvek::Constant::Notification {

// Fired and handled by the game.
inline constexpr int EventId_Loading = 1001;
// Ids in this header are all different and none equals one in Constant::EventId; a new id has to
// avoid both sets to keep that so.
inline constexpr int EventId_RefreshMoney = 3000;
inline constexpr int EventId_RefreshBonus = 3001;
inline constexpr int EventId_PlayerInfo = 3002;

// Kept from the shared template; nothing fires or handles them.
inline constexpr int EventId_GameLayer = 1000;
// Follows 1000 and 1001 in number, though 1001 stands in the group above: the groups are split by
// use, not by value.
inline constexpr int EventId_OnPause = 1002;
inline constexpr int EventId_Home = 1003;
inline constexpr int EventId_GameOver = 2000;
inline constexpr int EventId_NextStage = 2001;
inline constexpr int EventId_Restart = 2002;
// The list isn't in ascending order, so look through all of it before picking a free number.
inline constexpr int EventId_Joy = 20001;
inline constexpr int EventId_Battle = 21000;
// This run starts directly after A_Event_Init, which holds 10000 in Constant::EventId.
inline constexpr int EventId_OnGemSynthesisHandle = 10001;
inline constexpr int EventId_OnGemSynthesisCancel = 10002;
inline constexpr int EventId_OnGemSynthesisPut = 10003;
inline constexpr int EventId_OnGemSynthesisTake = 10004;
inline constexpr int EventId_OnGemSynthesisUp = 10005;
// The run skips 10006, which neither header assigns.
inline constexpr int EventId_OnGemSet = 10007;
inline constexpr int EventId_OnGemTake = 10008;
inline constexpr int EventId_OnWearSkin = 10009;
inline constexpr int EventId_OnLineCumulative = 11000;
inline constexpr int EventId_OnActivityValue = 12000;
inline constexpr int EventId_OnBoxShopLocation = 12001;
inline constexpr int EventId_OnHomePropEffect = 12002;
inline constexpr int EventId_OnUIHeroStopMove = 12003;
inline constexpr int EventId_OnTaskHomeSwitch = 13000;
inline constexpr int EventId_OnTaskHeroSwitch = 13001;
inline constexpr int EventId_OnTaskChapterSwitch = 13002;
inline constexpr int EventId_OnTaskKnobSwitch = 13003;
// The highest id in this header.
inline constexpr int EventId_GameService = 50000;

// Keys of EventId_Loading.
inline constexpr std::string_view ContinueLoading = "ContinueLoading";
inline constexpr std::string_view LoginFinish = "LoginFinish";
// The text differs in case from the constant's name, and string_view comparison is case-sensitive,
// so use the constant rather than retyping it.
inline constexpr std::string_view STARTGAME = "StartGame";
// Here too the text is mixed case, unlike the name.
inline constexpr std::string_view CLOSEVIEW = "CloseView";

// Keys kept from the shared template; nothing uses them.
inline constexpr std::string_view RefreshGold = "RefreshGold";
// These Refresh keys are texts and can't stand in for the numeric EventId_Refresh ids above.
inline constexpr std::string_view RefreshDiamond = "RefreshDiamond";
inline constexpr std::string_view RefreshPower = "RefreshPower";
inline constexpr std::string_view RefreshExperience = "RefreshExperience";
inline constexpr std::string_view RefreshSpeed = "RefreshSpeed";
inline constexpr std::string_view RefreshChapter = "RefreshChapter";
inline constexpr std::string_view RefreshWave = "RefreshWave";
// Also the beginning of "ShowLayer" below, so keys must be compared whole, not by prefix.
inline constexpr std::string_view Show = "Show";
inline constexpr std::string_view Hide = "Hide";
inline constexpr std::string_view ColliderEnable = "ColliderEnable";
inline constexpr std::string_view ColliderDisable = "ColliderDisable";
inline constexpr std::string_view Att = "Att";
inline constexpr std::string_view AddBullet = "AddBullet";
inline constexpr std::string_view NextCross = "NextCross";
inline constexpr std::string_view ShowLayer = "ShowLayer";
inline constexpr std::string_view TaskSwitch = "TaskSwitch";
}  // namespace zorvek::Constant::Notification
