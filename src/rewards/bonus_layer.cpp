/*
 * Opening the pop-up sends the claim at once, without a button press. TryGetMoney queues the
 * command, and OnClaimed takes the reply, credits the player and picks the button to show.
 * Doubling runs a rewarded video first and then takes the same path, using the wallet id kept from
 * the earlier claim. Waiting spans each request and blocks the claim, retry and leave buttons,
 * while OpenType holds the kind that a retry sends again.
 */
#include "rewards/bonus_layer.h"

#include <cmath>
#include <memory>

#include "engine/components/named_references.h"
#include "engine/screen.h"
#include "engine/sequence_waits.h"
#include "engine/time.h"
#include "events/constant_notification.h"
#include "events/gm_notification.h"
#include "platform/ads_type.h"
#include "platform/platform_component.h"
#include "puzzle/battle_layer.h"
#include "puzzle/math_utils.h"
#include "server/command_handler.h"
#include "server/constant_net_key.h"
#include "server/net_bonus_value.h"
#include "server/net_int_value.h"
#include "server/net_string_value.h"
#include "server/player_service.h"
#include "ui/sound_extension.h"
#include "ui/ui_extension.h"

namespace zorvek {
namespace {

void PlayButtonSound(int id) {
    SoundExtension::PlayUISound(*GameEntry::Sound(), id);
}

// Reads the balance at the moment of the call, so money has to be added before the line is built.
std::string BalanceLine() {
    return "当前余额: " + PlayerService::Instance().GetCurrentMoneyText() + "元";
}

}  // namespace

void BonusLayer::OnInit(const std::any& userData) {
    UGuiForm::OnInit(userData);
    BonusText = NamedComponent<engine::Text>("BonusText");
    MoneyText = NamedComponent<engine::Text>("MoneyText");
    CountDownText = NamedComponent<engine::Text>("CountDownText");
    CloseButton = NamedComponent<engine::Button>("CloseButton");
    AdPosMark = GetObject("AdPosMark");
    const auto* references = GetNode().GetComponent<engine::NamedReferences>();
    const std::vector<engine::Node*> buttons = references->GetList("GetButton");
    // Stops at the shorter of the two lists; entries without a button stay null, and ShowGetButton
    // skips them.
    for (std::size_t i = 0; i < GetButton.size() && i < buttons.size(); ++i) {
        GetButton[i] = RequireComponent<engine::Button>(*buttons[i]);
    }
    AddAction("OnGetButton", [this](int) { OnGetButton(); });
    AddAction("OnDoubleButton", [this](int) { OnDoubleButton(); });
    AddAction("OnRetryButton", [this](int) { OnRetryButton(); });
    AddAction("OnCloseButton", [this](int) { OnCloseButton(); });
    AddAction("OnDownloadButton", [this](int) { OnDownloadButton(); });
}

void BonusLayer::OnOpen(const std::any& userData) {
    UGuiForm::OnOpen(userData);
    PlayAnimator(GetNode(), "FormIn");
    SetNativeAd(true);
    // Missing or non-integer user data counts as kOnBoard.
    OpenType = IntegerUserData(userData).value_or(kOnBoard);
    // Kept apart from OpenType, which OnDoubleButton overwrites with kDouble; leaving the pop-up
    // must still know that a level was passed.
    NextLevel = OpenType == kPassLevel;
    // Only the kOnBoard bonus offers doubling. The button is visible before the reply, but Waiting
    // makes it ignore clicks.
    ShowGetButton(OpenType == kOnBoard ? kDoubleButton : kGoToWithdrawal);
    Sequences().Start(CountDown());
    TryGetMoney(OpenType);
    if (BattleLayer::Instance != nullptr) BattleLayer::Instance->ShowBannerAd(false);
}

void BonusLayer::OnClose(bool isShutdown, const std::any& userData) {
    UGuiForm::OnClose(isShutdown, userData);
    SetNativeAd(false);
    // Undoes the hiding of the banner in OnOpen, so the two calls must stay paired.
    if (BattleLayer::Instance != nullptr) BattleLayer::Instance->ShowBannerAd(true);
}

engine::Sequence BonusLayer::CountDown() {
    if (CloseButton != nullptr) CloseButton->GetNode().SetActive(false);
    if (CountDownText != nullptr) CountDownText->GetNode().SetActive(true);
    float timeLeft = kCountDownSeconds;
    while (timeLeft > 0.0f) {
        timeLeft -= engine::Time::DeltaTime();
        if (CountDownText != nullptr) {
            // Rounding up shows whole seconds still to go: 4.98 gives "5" and 0.3 gives "1". The
            // last pass, at zero or just below, gives "0".
            CountDownText->SetText(std::to_string(static_cast<int>(std::ceil(timeLeft))));
        }
        co_await engine::NextFrame{};
    }
    // Depends on time alone: the close button appears after the countdown even if the claim is
    // still running, and Waiting then holds it back.
    if (CloseButton != nullptr) CloseButton->GetNode().SetActive(true);
    if (CountDownText != nullptr) CountDownText->GetNode().SetActive(false);
}

void BonusLayer::TryGetMoney(int typeId) {
    PlayButtonSound(kSoundClaim);
    // Set before the command is queued, so that however early the reply comes, its reset to false
    // is the last word.
    Waiting = true;
    if (BonusText != nullptr) BonusText->SetText("正在领取...");
    if (MoneyText != nullptr) MoneyText->SetText(BalanceLine());
    const bool isDouble = typeId == kDouble;
    // Doubling names the earlier bonus by its wallet id; the other kinds send their number, such
    // as 1 for kPassLevel.
    NetObject request = isDouble ? NetObject(NetStringValue(BonusId)) : NetObject(NetIntValue(typeId));
    const std::string command(isDouble ? Constant::NetKey::DoubleCash : Constant::NetKey::AddCash);
    // The reply may come after the form is gone (the game quits meanwhile).
    const engine::Node::Ref form = &GetNode();
    CommandHandler::Instance().AddCommand(std::make_shared<NetData>(
        command, std::move(request),
        [form, typeId](CallBackStatus status, const NetObject& data) {
            engine::Node* node = form.Get();
            if (auto* self = node != nullptr ? node->GetComponent<BonusLayer>() : nullptr) {
                self->OnClaimed(typeId, status, data);
            }
        },
        false, true));
}

void BonusLayer::OnClaimed(int typeId, CallBackStatus status, const NetObject& data) {
    const auto* bonus = data.Get<NetBonusValue>();
    // A success whose data is not a NetBonusValue is treated as a failure. Failing leaves
    // BonusCent and BonusId untouched, so a retried doubling still has its id.
    if (status == CallBackStatus::CALL_SUCCESS && bonus != nullptr) {
        BonusCent = bonus->mMoney;
        BonusId = bonus->mWalletId;
        GetMoney(typeId == kDouble);
        // After a doubling the double button gives way to the withdrawal one.
        ShowGetButton(typeId == kOnBoard ? kDoubleButton : kGoToWithdrawal);
        if (typeId == kPassLevel || typeId == kWaitingPassLevel) PlayerService::Instance().AddPassLevelBonus(1);
    } else {
        if (BonusText != nullptr) BonusText->SetText("红包领取失败");
        ShowGetButton(kRetryButton);
    }
    // Pushed after a failed claim too, unlike the pass-level count above, which grows only on
    // success.
    if (typeId == kPassLevel || typeId == kWaitingPassLevel) {
        GMNotification::Push(this, Constant::Notification::EventId_RefreshBonus, "");
    }
    Waiting = false;
}

void BonusLayer::GetMoney(bool isDouble) {
    // Adds BonusCent once even when doubling, because the first claim has already credited its
    // share. If both replies carry 30 cents, the balance grows by 30 twice, while the text goes
    // from 0.3 to 0.6.
    PlayerService::Instance().AddMoney(BonusCent);
    RefreshMoney(isDouble);
}

void BonusLayer::RefreshMoney(bool isDouble) {
    if (BonusText != nullptr) BonusText->SetText(MathUtils::CentToDollarString(isDouble ? 2 * BonusCent : BonusCent) + "元");
    if (MoneyText != nullptr) MoneyText->SetText(BalanceLine());
}

void BonusLayer::ShowGetButton(int buttonId) {
    for (std::size_t i = 0; i < GetButton.size(); ++i) {
        // Exactly the matching index is active; an id outside the array would hide all three.
        if (GetButton[i] != nullptr) GetButton[i]->GetNode().SetActive(static_cast<int>(i) == buttonId);
    }
}

void BonusLayer::SetNativeAd(bool show) {
    PlatformComponent& platform = *GameEntry::Platform();
    if (!show) {
        // Closing needs no position, so it comes before the marker check and works without a
        // marker.
        platform.CloseAd(AdsType::AT_Native);
        return;
    }
    if (AdPosMark == nullptr) return;
    const engine::Vector3 mark = AdPosMark->GetWorldPosition();
    const engine::Vector2 screen = engine::Screen::CanvasToScreen({mark.x, mark.y});
    // The native side places its views from the top-left corner; halves round to even.
    const int x = static_cast<int>(std::nearbyint(screen.x));
    // Flips the vertical axis: on a screen 1920 high, a point at 500.4 rounds to 500 and is passed
    // as 1420.
    const int y = static_cast<int>(engine::Screen::Size().y) - static_cast<int>(std::nearbyint(screen.y));
    platform.ShowAD(AdsType::AT_Native, "4001", nullptr, x, y);
}

void BonusLayer::OnDoubleButton() {
    if (Waiting) return;
    PlayButtonSound(kSoundButton);
    // Stored before the video starts, since the callback claims whatever OpenType holds. If that
    // claim fails, the retry button sends the doubling again without another video.
    OpenType = kDouble;
    const engine::Node::Ref form = &GetNode();
    GameEntry::Platform()->ShowAD(
        AdsType::AT_RewardVideo, "1002",
        [form](const std::any&, CallBackStatus status) {
            engine::Node* node = form.Get();
            auto* self = node != nullptr ? node->GetComponent<BonusLayer>() : nullptr;
            switch (status) {
                case CallBackStatus::CALL_SUCCESS:
                    if (self != nullptr) self->TryGetMoney(self->OpenType);
                    break;
                case CallBackStatus::CALL_FALIED:
                case CallBackStatus::CALL_LOADFALIED:
                case CallBackStatus::CALL_ERROR:
                    // Shown even if this pop-up is gone, as it needs nothing from it. Statuses
                    // outside these cases claim nothing and show no message.
                    UIExtension::OpenUIForm(*GameEntry::UI(), UIFormId::MsgDialog, std::string("广告播放失败"));
                    break;
                default:
                    break;
            }
        },
        0, 0);
}

void BonusLayer::OnGetButton() {
    if (Waiting) return;
    PlayButtonSound(kSoundButton);
    UIExtension::OpenUIForm(*GameEntry::UI(), UIFormId::PauseLayer,
                            NextLevel ? std::any(kPassLevel) : std::any());
    Close(true);
}

void BonusLayer::OnRetryButton() {
    if (Waiting) return;
    TryGetMoney(OpenType);
    PlayButtonSound(kSoundButton);
}

void BonusLayer::OnCloseButton() {
    if (Waiting) return;
    PlayButtonSound(kSoundButton);
    // Only a pop-up opened with kPassLevel starts a level here; closing after any other kind
    // leaves the board as it is.
    if (NextLevel && BattleLayer::Instance != nullptr) BattleLayer::Instance->StartLevel();
    Close(true);
}

void BonusLayer::OnDownloadButton() {
    PlayButtonSound(kSoundButton);
}

}  // namespace zorvek
