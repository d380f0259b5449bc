/*
 * Binds the two buttons once at init and replays the entrance and its sound at each open. The open
 * button goes through a rewarded video, whose callback closes the pop-up on success and passes the
 * status to the battle layer whatever it is. The close button waits for no answer: it closes,
 * requests its ad, pushes the bonus refresh and starts the level on the battle screen.
 */
#include "puzzle/pass_level_layer.h"

#include "engine/components/button.h"
#include "engine/components/named_references.h"
#include "events/constant_notification.h"
#include "events/gm_notification.h"
#include "platform/ads_type.h"
#include "platform/call_back_status.h"
#include "platform/platform_component.h"
#include "puzzle/battle_layer.h"
#include "startup/game_entry.h"
#include "ui/sound_extension.h"

namespace zorvek {

void PassLevelLayer::OnInit(const std::any& userData) {
    UGuiForm::OnInit(userData);
    const auto* references = GetNode().GetComponent<engine::NamedReferences>();
    // A name without a node, or a node without a Button, is skipped, so that button just stays
    // unbound.
    const auto bind = [references](std::string_view name, auto action) {
        engine::Node* node = references->Get(name);
        if (auto* button = node != nullptr ? node->GetComponent<engine::Button>() : nullptr) {
            button->OnClick().AddListener(action);
        }
    };
    bind("OpenButton", [this] { OnOpenButton(); });
    bind("CloseButton", [this] { OnCloseButton(); });
}

void PassLevelLayer::OnOpen(const std::any& userData) {
    UGuiForm::OnOpen(userData);
    // A pooled instance opened again pops in again too.
    PlayAnimator(GetNode(), "FormIn");
    SoundExtension::PlayUISound(*GameEntry::Sound(), kSoundOpen);
}

void PassLevelLayer::OnOpenButton() {
    // The answer comes at a later frame, when this pop-up may be gone.
    const engine::Node::Ref form = &GetNode();
    GameEntry::Platform()->ShowAD(
        AdsType::AT_RewardVideo, "1001",
        [form](const std::any&, CallBackStatus status) {
            // The component is looked up again through the node instead of capturing this, which
            // would dangle once the form is destroyed.
            engine::Node* node = form.Get();
            auto* self = node != nullptr ? node->GetComponent<PassLevelLayer>() : nullptr;
            if (self != nullptr && status == CallBackStatus::CALL_SUCCESS) {
                self->Close(true);
            }
            // Called outside the check above, so the status arrives even when the pop-up is gone.
            BattleLayer::OpenBonusAfterVideo(status, BattleLayer::kBonusPassLevelVideo);
        },
        0, 0);
}

void PassLevelLayer::OnCloseButton() {
    Close(true);
    GameEntry::Platform()->ShowAD(AdsType::AT_Interstitial, "3003", nullptr, 0, 0);
    GMNotification::Push(this, Constant::Notification::EventId_RefreshBonus, "");
    if (BattleLayer::Instance != nullptr) {
        BattleLayer::Instance->StartLevel();
    }
}

}  // namespace zorvek
