// Form operations by form id over the UI-form module, the "Third" group's one-at-a-time queue, and value
// animations.
#pragma once

#include <any>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/components/canvas_group.h"
#include "engine/components/slider.h"
#include "engine/sequence.h"
#include "ui/ui_form_id.h"

namespace framework {
class GameEventArgs;
class UIComponent;
}

namespace zorvek {

class UGuiForm;

// The UI-form module comes first in every form operation, as GameEntry::UI() gives it. Form ids
// are turned into template assets through the UI-form table.
class UIExtension {
  public:
    UIExtension() = delete;

    // The group whose forms are shown one at a time.
    static constexpr std::string_view ThirdGroupName = "Third";

    // A "Third" form that is shown or waiting: its id and the user data it was requested with.
    struct WaitingForm {
        UIFormId id = UIFormId::Undefined;
        std::any userData;
    };
    // "Third" forms by asset name, in the order they were requested.
    static inline std::vector<std::pair<std::string, WaitingForm>> FormDictionary;
    // True while a "Third" form is being shown.
    static inline bool IsShowForm = false;

    // The serial id of the opened form; none when the id has no row, the form must wait its turn
    // in "Third", or the form is open or loading and not multi-instance.
    static std::optional<int> OpenUIForm(framework::UIComponent& uiComponent, UIFormId uiFormId,
                                         std::any userData = {});
    static std::optional<int> OpenUIForm(framework::UIComponent& uiComponent, int uiFormId,
                                         std::any userData = {});

    // Closes the form, then shows the next waiting "Third" form.
    static void CloseUIForm(framework::UIComponent& uiComponent, UGuiForm& uiForm);
    // The same for the open form of that id; a warning when none is open.
    static void CloseUIForm(framework::UIComponent& uiComponent, UIFormId uiFormId);

    // The open form of that id (first found, or in the named group); none without a row.
    static UGuiForm* GetUIForm(framework::UIComponent& uiComponent, UIFormId uiFormId,
                               std::string_view uiGroupName = {});
    static bool HasUIForm(framework::UIComponent& uiComponent, UIFormId uiFormId,
                          std::string_view uiGroupName = {});
    // Every open instance of the id's asset; a warning when the id has no row.
    static std::vector<UGuiForm*> GetUIForms(framework::UIComponent& uiComponent, UIFormId uiFormId);

    // Forms open in the named group; 0 when there is no such group.
    static int GetIUICount(framework::UIComponent& uiComponent, std::string_view groupName);
    // The same, 0 also for an empty name.
    static int GetIUIGroup(framework::UIComponent& uiComponent, std::string_view uiGroupName);

    // After a close of any form: name is the closed form's object name (asset name + "(Clone)").
    // Its entry leaves the queue and the first waiting form, if any, is opened.
    static void ShowNextForm(framework::UIComponent& uiComponent, std::string_view name);

    // Removes the asset's entry from the "Third" queue and opens the first waiting form, if any.
    static void ReleaseAndShowNext(framework::UIComponent& uiComponent, std::string_view assetName);

    // A "Third" form whose template could not be opened leaves the queue like a closed one, so the
    // forms waiting behind it are not held up for good.
    static void OnOpenUIFormFailure(const void* sender, const framework::GameEventArgs& e);

    // Timed sequences moving a value linearly to a target over duration seconds, one step per
    // frame, ending exactly on the target. They stop early when the component's node goes.
    static engine::Sequence FadeToAlpha(engine::CanvasGroup& canvasGroup, float alpha, float duration);
    // The uniform scale of the group's node, from its x scale.
    static engine::Sequence SclaeTo(engine::CanvasGroup& canvasGroup, float value, float duration);
    static engine::Sequence SmoothValue(engine::Slider& slider, float value, float duration);
};

}  // namespace zorvek
