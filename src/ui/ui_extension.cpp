/*
 * Resolves form ids to asset paths through the form table and passes open, close and lookup
 * requests to the UI module. Requests for the "Third" group also go through FormDictionary and
 * IsShowForm: the entry of a shown form stays queued until the form closes or fails to open, then
 * ReleaseAndShowNext requests the front entry again. The fade, scale and slider helpers share one
 * coroutine, Animate, which takes one step per frame.
 */
#include "ui/ui_extension.h"

#include <algorithm>
#include <filesystem>
#include <functional>

#include "data/tables/asset_priority.h"
#include "data/tables/asset_utility.h"
#include "data/tables/gm_ui_form_info.h"
#include "engine/log.h"
#include "engine/node.h"
#include "engine/sequence_waits.h"
#include "engine/time.h"
#include "framework/data_table/data_table_component.h"
#include "framework/framework_events.h"
#include "framework/ui/ui_component.h"
#include "startup/game_entry.h"
#include "ui/u_gui_form.h"
#include "util/gm_debug.h"

namespace zorvek {

namespace {

// Length of the suffix the engine appends to the names of instantiated templates.
constexpr std::size_t kCloneSuffixLength = 7;

// Null when the data table module, the table or the row is missing, so callers need just one
// check.
const GMUIFormInfo* FindRow(UIFormId uiFormId) {
    const framework::DataTableComponent* dataTable = GameEntry::DataTable();
    const auto* table = dataTable != nullptr ? dataTable->GetDataTable<GMUIFormInfo>() : nullptr;
    return table != nullptr ? table->GetDataRow(static_cast<int>(uiFormId)) : nullptr;
}

// Linear search by asset name. The iterator is valid only until FormDictionary next changes.
auto FindWaiting(std::string_view assetName) {
    return std::ranges::find_if(UIExtension::FormDictionary,
                                [assetName](const auto& entry) { return entry.first == assetName; });
}

// Null for no form and also for a form whose logic class does not derive from UGuiForm.
UGuiForm* LogicOf(const framework::UIForm* form) {
    return form != nullptr ? dynamic_cast<UGuiForm*>(&form->GetLogic()) : nullptr;
}

// Moves a value from its start to target over duration seconds; stops when node is gone.
engine::Sequence Animate(engine::Node::Ref node, std::function<float()> get, std::function<void(float)> set,
                         float target, float duration) {
    // The parameters are held by value because the coroutine outlives the call that made it.
    if (!node) co_return;
    const float start = get();
    float elapsed = 0.0f;
    // A duration of zero or less skips the loop, so nothing is divided by it and the target is set
    // at once.
    while (elapsed < duration) {
        // Time is added before the value is set, so the first step already moves. From 0 to 1 over
        // 0.5 s with 0.2 s frames the values are 0.4, 0.8 and, clamped, 1.
        elapsed += engine::Time::DeltaTime();
        set(start + (target - start) * std::min(elapsed / duration, 1.0f));
        co_await engine::EndOfFrame{};
        // The node can go while the sequence is suspended, and get and set hold raw pointers into
        // it, so this check must come before either is used again.
        if (!node) co_return;
    }
    set(target);
}

}  // namespace

std::optional<int> UIExtension::OpenUIForm(framework::UIComponent& uiComponent, UIFormId uiFormId,
                                           std::any userData) {
    const GMUIFormInfo* row = FindRow(uiFormId);
    if (row == nullptr) {
        engine::Log::Warning("Can not load UI form '{0}' from data table.", static_cast<int>(uiFormId));
        return std::nullopt;
    }
    if (row->UIGroupName == ThirdGroupName) {
        // An entry already queued while nothing is shown is the normal case when
        // ReleaseAndShowNext requests the front form; it goes on to open without being added
        // twice.
        if (FindWaiting(row->AssetName) != FormDictionary.end()) {
            if (IsShowForm) {
                GMDebug::Log("当前界面已显示");
                return std::nullopt;
            }
        } else {
            // Queued even when it opens at once, so that its asset name marks it as present until
            // it is released. The user data is copied because the open call below still needs the
            // original.
            FormDictionary.emplace_back(row->AssetName, WaitingForm{uiFormId, userData});
            if (IsShowForm) {
                GMDebug::Log("Next time display");
                return std::nullopt;
            }
        }
        IsShowForm = true;
    }
    std::string assetPath = AssetUtility::GetUIFormAsset(row->AssetName);
    // A form that is still loading counts as open here; otherwise two quick requests would create
    // two instances.
    if (!row->AllowMultiInstance &&
        (uiComponent.IsLoadingUIForm(assetPath) || uiComponent.HasUIForm(assetPath))) {
        return std::nullopt;
    }
    const int serialId =
        uiComponent.OpenUIForm(std::move(assetPath), row->UIGroupName, Constant::AssetPriority::UIFormAsset,
                               row->PauseCoveredUIForm, std::move(userData));
    // The module's serial id 0 means that nothing was opened.
    return serialId != 0 ? std::optional<int>(serialId) : std::nullopt;
}

std::optional<int> UIExtension::OpenUIForm(framework::UIComponent& uiComponent, int uiFormId,
                                           std::any userData) {
    // An id without an enumerator is still a valid value of the enum; it is looked up in the table
    // like the others.
    return OpenUIForm(uiComponent, static_cast<UIFormId>(uiFormId), std::move(userData));
}

void UIExtension::CloseUIForm(framework::UIComponent& uiComponent, UGuiForm& uiForm) {
    // Read first: the instance may be reused by the next form that opens.
    const std::string name = uiForm.GetNode().GetName();
    uiComponent.CloseUIForm(uiForm.GetUIForm());
    // Runs for forms of every group. A name that is not queued removes nothing, and if a "Third"
    // form is at the front, requesting it again sets IsShowForm back to true.
    ShowNextForm(uiComponent, name);
}

void UIExtension::CloseUIForm(framework::UIComponent& uiComponent, UIFormId uiFormId) {
    if (UGuiForm* form = GetUIForm(uiComponent, uiFormId)) {
        CloseUIForm(uiComponent, *form);
    } else {
        engine::Log::Warning("Can not close UI form '{0}'", UIFormIdName(uiFormId));
    }
}

UGuiForm* UIExtension::GetUIForm(framework::UIComponent& uiComponent, UIFormId uiFormId,
                                 std::string_view uiGroupName) {
    const GMUIFormInfo* row = FindRow(uiFormId);
    if (row == nullptr) return nullptr;
    const std::string assetPath = AssetUtility::GetUIFormAsset(row->AssetName);
    // Without a group name the whole module is searched; with one, a form open in another group is
    // not found.
    if (uiGroupName.empty()) return LogicOf(uiComponent.GetUIForm(assetPath));
    const framework::UIGroup* group = uiComponent.GetUIGroup(uiGroupName);
    return group != nullptr ? LogicOf(group->GetUIForm(assetPath)) : nullptr;
}

bool UIExtension::HasUIForm(framework::UIComponent& uiComponent, UIFormId uiFormId,
                            std::string_view uiGroupName) {
    return GetUIForm(uiComponent, uiFormId, uiGroupName) != nullptr;
}

std::vector<UGuiForm*> UIExtension::GetUIForms(framework::UIComponent& uiComponent, UIFormId uiFormId) {
    std::vector<UGuiForm*> forms;
    const GMUIFormInfo* row = FindRow(uiFormId);
    if (row == nullptr) {
        engine::Log::Warning("Can not load UI form '{0}' from data table.", UIFormIdName(uiFormId));
        return forms;
    }
    for (const framework::UIForm* form :
         uiComponent.GetUIForms(AssetUtility::GetUIFormAsset(row->AssetName))) {
        // Instances whose logic is not a UGuiForm are left out, so the result can be shorter than
        // the module's own list.
        if (UGuiForm* logic = LogicOf(form)) forms.push_back(logic);
    }
    return forms;
}

int UIExtension::GetIUICount(framework::UIComponent& uiComponent, std::string_view groupName) {
    const framework::UIGroup* group = uiComponent.GetUIGroup(groupName);
    return group != nullptr ? static_cast<int>(group->UIFormCount()) : 0;
}

int UIExtension::GetIUIGroup(framework::UIComponent& uiComponent, std::string_view uiGroupName) {
    return uiGroupName.empty() ? 0 : GetIUICount(uiComponent, uiGroupName);
}

void UIExtension::ShowNextForm(framework::UIComponent& uiComponent, std::string_view name) {
    // Cuts the suffix by length without checking its text: "MsgDialog(Clone)" has 16 characters
    // and leaves the first 9, "MsgDialog". The min keeps a name shorter than the suffix from
    // wrapping below zero; it becomes empty.
    ReleaseAndShowNext(uiComponent, name.substr(0, name.size() - std::min(name.size(), kCloneSuffixLength)));
}

void UIExtension::ReleaseAndShowNext(framework::UIComponent& uiComponent, std::string_view assetName) {
    if (const auto entry = FindWaiting(assetName); entry != FormDictionary.end()) FormDictionary.erase(entry);
    // Must be cleared before the next request, or OpenUIForm would take the queue as busy and
    // return without opening.
    IsShowForm = false;
    if (FormDictionary.empty()) return;
    // A copy, because opening may change the queue and invalidate a reference into it. The entry
    // itself stays at the front while its form is shown.
    const WaitingForm next = FormDictionary.front().second;
    OpenUIForm(uiComponent, next.id, next.userData);
}

void UIExtension::OnOpenUIFormFailure(const void*, const framework::GameEventArgs& e) {
    const auto* failure = dynamic_cast<const framework::OpenUIFormFailureEventArgs*>(&e);
    framework::UIComponent* uiComponent = GameEntry::UI();
    if (failure == nullptr || uiComponent == nullptr || failure->UIGroupName != ThirdGroupName) return;
    // The event carries the full asset path while the queue is keyed by bare asset name, so the
    // folder and extension are dropped.
    const std::string assetName = std::filesystem::path(failure->UIFormAssetName).stem().string();
    if (FindWaiting(assetName) != FormDictionary.end()) ReleaseAndShowNext(*uiComponent, assetName);
}

// The raw pointer in the lambdas is used only after Animate has found the node alive.
engine::Sequence UIExtension::FadeToAlpha(engine::CanvasGroup& canvasGroup, float alpha, float duration) {
    engine::CanvasGroup* group = &canvasGroup;
    return Animate(
        &canvasGroup.GetNode(), [group] { return group->GetAlpha(); },
        [group](float value) { group->SetAlpha(value); }, alpha, duration);
}

engine::Sequence UIExtension::SclaeTo(engine::CanvasGroup& canvasGroup, float value, float duration) {
    engine::Node* node = &canvasGroup.GetNode();
    return Animate(
        node, [node] { return node->GetLocalScale().x; },
        [node](float scale) {
            // All three axes get the value that started from x, so a node with unequal scales
            // becomes uniform at the first step.
            node->SetLocalScale({scale, scale, scale});
        },
        value, duration);
}

engine::Sequence UIExtension::SmoothValue(engine::Slider& slider, float value, float duration) {
    engine::Slider* target = &slider;
    return Animate(
        &slider.GetNode(), [target] { return target->GetValue(); },
        [target](float v) { target->SetValue(v); }, value, duration);
}

}  // namespace zorvek
