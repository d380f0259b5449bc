// Event ids and event keys of the game's notifications (Constant::Notification).
#pragma once

#include <string_view>

namespace Constant {

struct Notification {
    // Fired and handled by the game.
    static constexpr int EventId_Loading = 1001;
    static constexpr int EventId_RefreshMoney = 3000;
    static constexpr int EventId_RefreshBonus = 3001;
    static constexpr int EventId_PlayerInfo = 3002;

    // Kept from the shared template; nothing fires or handles them.
    static constexpr int EventId_GameLayer = 1000;
    static constexpr int EventId_OnPause = 1002;
    static constexpr int EventId_Home = 1003;
    static constexpr int EventId_GameOver = 2000;
    static constexpr int EventId_NextStage = 2001;
    static constexpr int EventId_Restart = 2002;
    static constexpr int EventId_Joy = 20001;
    static constexpr int EventId_Battle = 21000;
    static constexpr int EventId_OnGemSynthesisHandle = 10001;
    static constexpr int EventId_OnGemSynthesisCancel = 10002;
    static constexpr int EventId_OnGemSynthesisPut = 10003;
    static constexpr int EventId_OnGemSynthesisTake = 10004;
    static constexpr int EventId_OnGemSynthesisUp = 10005;
    static constexpr int EventId_OnGemSet = 10007;
    static constexpr int EventId_OnGemTake = 10008;
    static constexpr int EventId_OnWearSkin = 10009;
    static constexpr int EventId_OnLineCumulative = 11000;
    static constexpr int EventId_OnActivityValue = 12000;
    static constexpr int EventId_OnBoxShopLocation = 12001;
    static constexpr int EventId_OnHomePropEffect = 12002;
    static constexpr int EventId_OnUIHeroStopMove = 12003;
    static constexpr int EventId_OnTaskHomeSwitch = 13000;
    static constexpr int EventId_OnTaskHeroSwitch = 13001;
    static constexpr int EventId_OnTaskChapterSwitch = 13002;
    static constexpr int EventId_OnTaskKnobSwitch = 13003;
    static constexpr int EventId_GameService = 50000;

    // Keys of EventId_Loading.
    static constexpr std::string_view ContinueLoading = "ContinueLoading";
    static constexpr std::string_view LoginFinish = "LoginFinish";
    static constexpr std::string_view STARTGAME = "StartGame";
    static constexpr std::string_view CLOSEVIEW = "CloseView";

    // Keys kept from the shared template; nothing uses them.
    static constexpr std::string_view RefreshGold = "RefreshGold";
    static constexpr std::string_view RefreshDiamond = "RefreshDiamond";
    static constexpr std::string_view RefreshPower = "RefreshPower";
    static constexpr std::string_view RefreshExperience = "RefreshExperience";
    static constexpr std::string_view RefreshSpeed = "RefreshSpeed";
    static constexpr std::string_view RefreshChapter = "RefreshChapter";
    static constexpr std::string_view RefreshWave = "RefreshWave";
    static constexpr std::string_view Show = "Show";
    static constexpr std::string_view Hide = "Hide";
    static constexpr std::string_view ColliderEnable = "ColliderEnable";
    static constexpr std::string_view ColliderDisable = "ColliderDisable";
    static constexpr std::string_view Att = "Att";
    static constexpr std::string_view AddBullet = "AddBullet";
    static constexpr std::string_view NextCross = "NextCross";
    static constexpr std::string_view ShowLayer = "ShowLayer";
    static constexpr std::string_view TaskSwitch = "TaskSwitch";
};

}  // namespace Constant
