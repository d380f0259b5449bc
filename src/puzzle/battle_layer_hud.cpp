/*
 * Keeps the labels, progress bar and avatar in step with the player's data, and opens pop-ups from
 * the buttons. A new score goes through SetUpdateScore, which starts PopScoreNum or re-targets the
 * running one by way of the UpdateScore flag. The roll-up moves ShowScore, and the progress bar
 * follows that shown value, not the real score. Downloads and video ads report back later through
 * callbacks.
 */
#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/image_codec.h"
#include "engine/sequence_waits.h"
#include "engine/sprite.h"
#include "engine/time.h"
#include "platform/ads_type.h"
#include "platform/platform_component.h"
#include "puzzle/battle_layer.h"
#include "puzzle/math_utils.h"
#include "server/gm_user_data.h"
#include "server/net_service.h"
#include "server/player_service.h"
#include "startup/game_entry.h"
#include "ui/sound_extension.h"
#include "ui/ui_extension.h"
#include "ui/ui_form_id.h"
#include "ui/ui_utils.h"
#include "util/gm_debug.h"

namespace zorvek {
namespace {

constexpr const char* kDefaultIcon = "Game/YXJM_touxiangchicun";
// Cents the balance must reach before a withdrawal: lower for a player who never withdrew.
constexpr int kNewPlayerThreshold = 30;
constexpr int kThreshold = 10000;

}  // namespace

// The bar runs from the previous target to the current one: with 1000, 3000 and a shown score of
// 1500 it stands at 0.25. Equal targets give 0 instead of a division by zero, and a score past the
// target stays at 1.
void BattleLayer::SetProgress() {
    const float last = static_cast<float>(LastLevelScore);
    const float span = static_cast<float>(CurrentLevelMap.TargetScore) - last;
    const float value = span == 0.0f ? 0.0f : (static_cast<float>(ShowScore) - last) / span;
    PassLevelSlicer->SetValue(std::clamp(value, 0.0f, 1.0f));
}

void BattleLayer::SetUpdateScore() {
    if (UpdateScore) {
        Sequences().Start(PopScoreNum());
    } else {
        // False means a roll-up is under way: raising the flag ends its inner loop, and the outer
        // one starts over from the number now shown.
        UpdateScore = true;
    }
}

engine::Sequence BattleLayer::PopScoreNum() {
    UpdateScore = true;
    while (UpdateScore) {
        UpdateScore = false;
        float t = 0.0f;
        const float base = static_cast<float>(ShowScore);
        while (t < 1.0f && !UpdateScore) {
            t += engine::Time::DeltaTime() * 3.0f;
            // Read again on each frame, so a score that grows midway is still the one aimed at.
            // From 100 to 400, t = 0.5 shows 250; t grows by 3 a second, so the roll takes about a
            // third of a second.
            const float target = static_cast<float>(PlayerService::Instance().GetScore());
            // Halves round to even, as the label's rounding does.
            ShowScore =
                static_cast<std::int64_t>(std::nearbyint(base + (target - base) * std::clamp(t, 0.0f, 1.0f)));
            ScoreText->SetText(std::to_string(ShowScore));
            SetProgress();
            co_await engine::NextFrame{};
        }
    }
    // Back to idle: were it left false, the next SetUpdateScore would only raise the flag and
    // start nothing.
    UpdateScore = true;
}

void BattleLayer::RefreshMoney(const void* sender, const framework::GameEventArgs& e) {
    static_cast<void>(sender);
    static_cast<void>(e);
    const GMUserData& user = Player();
    MoneyText->SetText(PlayerService::Instance().GetCurrentMoneyText() + "元");
    const int threshold = user.NewPlayerCash() < 1 ? kNewPlayerThreshold : kThreshold;
    // In cents: a player who never withdrew and holds 12 is 18 short, so the hint shows; from 30
    // on it is hidden.
    const int missing = threshold - user.Money();
    if (HintNode->IsActiveSelf() != (missing > 0)) {
        HintNode->SetActive(missing > 0);
    }
    HintText->SetText("还差 <color=#f32c17>" + MathUtils::CentToDollarString(missing) + "</color>元可提现");
}

void BattleLayer::RefreshPassBonus(const void* sender, const framework::GameEventArgs& e) {
    static_cast<void>(sender);
    static_cast<void>(e);
    const GMUserData& user = Player();
    // With Level 5 and PassLevelBonus 2, two are waiting; the 1 leaves out the level not yet
    // passed, so level 1 with 0 hides the button.
    const int waiting = user.Level() - user.PassLevelBonus() - 1;
    GetButton->GetNode().SetActive(waiting > 0);
    RedHintText->SetText(std::to_string(waiting));
}

void BattleLayer::RefreshPlayerInfo(const void* sender, const framework::GameEventArgs& e) {
    static_cast<void>(sender);
    static_cast<void>(e);
    const GMUserData& user = Player();
    PlayerNameText->SetText(user.NickName());
    if (user.IconUrl().empty()) {
        ShowDefaultIcon();
    } else {
        GetImage(user.IconUrl());
    }
}

void BattleLayer::ShowDefaultIcon() {
    UIUtils::UpdateUIImage(*PlayerIconImage, kDefaultIcon, false);
}

void BattleLayer::GetImage(const std::string& url) {
    // The download may end after the form is gone; the node handle tells.
    const engine::Node::Ref form(&GetNode());
    // Checks the handle itself because the request's failure callback calls it directly, possibly
    // after the form is gone.
    const auto failed = [this, form] {
        if (!form) return;
        ShowDefaultIcon();
        GMDebug::Log("加载头像失败");
    };
    NetService::Instance().CustomRequest(CustomWebRequest(
        url,
        [this, form, failed](const framework::WebRequestSuccessEventArgs& e) {
            if (!form) return;
            std::string error;
            auto texture = engine::ImageCodec::Decode(e.WebResponseBytes, error);
            // Bytes that are no picture count as a failed download rather than a blank avatar.
            if (texture == nullptr) {
                failed();
                return;
            }
            PlayerIconImage->SetSprite(engine::Sprite::FromTexture(std::move(texture), {0.0f, 0.0f}));
        },
        [failed](const framework::WebRequestFailureEventArgs&) { failed(); }));
}

// The callback captures nothing of the form, and OpenBonusAfterVideo is static, so the outcome
// does not depend on this screen still being open.
void BattleLayer::OnLeftBonusButton() {
    SoundExtension::PlayUISound(*GameEntry::Sound(), kSoundButton);
    GameEntry::Platform()->ShowAD(
        AdsType::AT_RewardVideo, "1001",
        [](const std::any&, CallBackStatus status) { OpenBonusAfterVideo(status, kBonusWaitingPassLevel); },
        0, 0);
}

void BattleLayer::OpenBonusAfterVideo(CallBackStatus status, int bonusKind) {
    framework::UIComponent& ui = *GameEntry::UI();
    switch (status) {
        case CallBackStatus::CALL_SUCCESS:
            UIExtension::OpenUIForm(ui, UIFormId::BonusLayer, bonusKind);
            break;
        case CallBackStatus::CALL_FALIED:
        case CallBackStatus::CALL_LOADFALIED:
        case CallBackStatus::CALL_ERROR:
            UIExtension::OpenUIForm(ui, UIFormId::MsgDialog, std::string("广告播放失败"));
            break;
        default:
            break;
    }
}

void BattleLayer::OnOpenPauseLayer() {
    UIExtension::OpenUIForm(*GameEntry::UI(), UIFormId::PauseLayer, std::any());
    SoundExtension::PlayUISound(*GameEntry::Sound(), kSoundButton);
}

}  // namespace zorvek
