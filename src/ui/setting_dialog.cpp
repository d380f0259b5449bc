/*
 * Shows the stored switches as buttons and writes the player's changes back. OnInit ties each
 * button to its position in the template's list, and that position is the switch id that IdToKey
 * turns into a storage key. A click runs TurnSwitch, which flips the stored value through
 * UpdateSwitch and then starts or stops the music if needed; OnOpen uses UpdateSwitch just to show
 * what is stored.
 */
#include "ui/setting_dialog.h"

#include <string>

#include "data/store/constant_data_key.h"
#include "data/store/gm_dictionary_data.h"
#include "data/tables/asset_priority.h"
#include "data/tables/asset_utility.h"
#include "engine/components/named_references.h"
#include "framework/ui/ui_component.h"
#include "ui/sound_extension.h"
#include "ui/ui_extension.h"

namespace zorvek {

namespace {

// Ids are positions in the "SwitchButton" references, so reordering that list in the template
// means changing these and IdToKey too.
constexpr int kMusicSwitchId = 1;
constexpr int kReducedMotionSwitchId = 3;

}  // namespace

std::string_view SettingDialog::IdToKey(int id) {
    switch (id) {
        case 0:
            return Constant::DataKey::SoundSwitch;
        case kMusicSwitchId:
            return Constant::DataKey::MusicSwitch;
        case 2:
            return Constant::DataKey::VibrateSwitch;
        case kReducedMotionSwitchId:
            return Constant::DataKey::ReducedMotionSwitch;
        default:
            return "";
    }
}

bool SettingDialog::ReadSwitch(int id) {
    // The second argument is the state for a switch not stored yet: off for reduced motion, on for
    // the others.
    return SoundExtension::IsSwitchOn(IdToKey(id), id != kReducedMotionSwitchId);
}

void SettingDialog::OnInit(const std::any& userData) {
    UGuiForm::OnInit(userData);
    // Ids come from the vector's size, so it has to start empty.
    SwitchButton.clear();
    if (const auto* references = GetNode().GetComponent<engine::NamedReferences>()) {
        for (engine::Node* node : references->GetList("SwitchButton")) {
            engine::Button* button = RequireComponent<engine::Button>(*node);
            const int id = static_cast<int>(SwitchButton.size());
            if (button != nullptr) button->OnClick().AddListener([this, id] { TurnSwitch(id); });
            // A missing button is kept as null, so the ones after it keep their ids.
            SwitchButton.push_back(button);
        }
    }
    if (engine::Node* close = GetObject("CloseButton")) {
        if (auto* button = RequireComponent<engine::Button>(*close))
            button->OnClick().AddListener([this] { OnCloseEvent(); });
    }
}

void SettingDialog::OnOpen(const std::any& userData) {
    UGuiForm::OnOpen(userData);
    // Passing IsSet as false stores nothing, and TargetState is then ignored.
    for (int id = 0; id < static_cast<int>(SwitchButton.size()); ++id) UpdateSwitch(id, false, false);
}

void SettingDialog::UpdateSwitch(int id, bool TargetState, bool IsSet) {
    const std::string_view key = IdToKey(id);
    if (key.empty()) return;
    if (IsSet) GMDictionaryData::Instance().SetValue(key, TargetState ? 1 : 0, false);
    const bool on = IsSet ? TargetState : ReadSwitch(id);
    // Checked after storing, so a switch without a button is still saved. Negative ids have
    // already left through the empty key.
    if (id >= static_cast<int>(SwitchButton.size()) || SwitchButton[id] == nullptr) return;
    engine::Node& button = SwitchButton[id]->GetNode();
    if (engine::Node* onMark = button.FindChild("On")) onMark->SetActive(on);
    if (engine::Node* offMark = button.FindChild("Off")) offMark->SetActive(!on);
}

void SettingDialog::TurnSwitch(int id) {
    if (IdToKey(id).empty()) return;
    // Flips the stored state, not the marks on the button.
    const bool on = !ReadSwitch(id);
    UpdateSwitch(id, on, true);
    framework::SoundComponent* sound = GameEntry::Sound();
    // Only music needs action at once, because it may be playing now.
    if (id != kMusicSwitchId || sound == nullptr) return;
    if (on) {
        SoundExtension::PlayMusic(*sound, MusicId);
    } else {
        SoundExtension::StopMusic(*sound);
    }
}

std::optional<int> SettingDialog::Open(framework::UIComponent& uiComponent) {
    std::string assetPath = AssetUtility::GetUIFormAsset("SettingDialog");
    // The loading check stops a second tap from opening another panel before the first appears.
    // Both checks must come before the path is moved away below.
    if (uiComponent.IsLoadingUIForm(assetPath) || uiComponent.HasUIForm(assetPath)) return std::nullopt;
    const int serialId =
        uiComponent.OpenUIForm(std::move(assetPath), "Second", Constant::AssetPriority::UIFormAsset, false);
    // A serial id of 0 means no form was opened.
    return serialId != 0 ? std::optional<int>(serialId) : std::nullopt;
}

void SettingDialog::OnCloseEvent() {
    if (framework::UIComponent* ui = GameEntry::UI()) UIExtension::CloseUIForm(*ui, *this);
}

}  // namespace zorvek
