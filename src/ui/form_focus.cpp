/*
 * Keeps a keyboard focus on one button and draws a mark over it. Step chooses the next button and
 * gives it to Focus, which builds the mark; Press clicks the button that Focused still finds.
 * Button and mark are held as node refs that are checked at each use, and m_FormSerial ties the
 * focus to one opening of a form, which Follow compares.
 */
#include "ui/form_focus.h"

#include <algorithm>
#include <array>
#include <string_view>

#include "engine/components/image.h"
#include "engine/components/named_references.h"
#include "framework/ui/ui_component.h"
#include "framework/ui/ui_form.h"
#include "framework/ui/ui_group.h"
#include "ui/u_gui_form.h"
#include "ui/ui_utils.h"

namespace zorvek {

namespace {

constexpr const char* kMarkSprite = "UI/focus_frame";
constexpr engine::Color kMarkColor{1.0f, 0.8f, 0.24f, 1.0f};
// How far the mark reaches beyond the button on each side, in layout units.
constexpr float kMarkMargin = 10.0f;

int SerialOf(const UGuiForm& form) {
    return form.GetUIForm().GetSerialId();
}

}  // namespace

FormFocus::~FormFocus() {
    Clear();
}

UGuiForm* FormFocus::TopPopUp(const framework::UIComponent& uiComponent) {
    // The order is the precedence: "Second" is asked only when "Third" has no current form.
    static constexpr std::array<std::string_view, 2> kGroups{"Third", "Second"};
    for (const std::string_view name : kGroups) {
        const framework::UIGroup* group = uiComponent.GetUIGroup(name);
        const framework::UIForm* form = group != nullptr ? group->GetCurrentUIForm() : nullptr;
        if (form != nullptr) return dynamic_cast<UGuiForm*>(&form->GetLogic());
    }
    return nullptr;
}

std::vector<engine::Button*> FormFocus::Buttons(const UGuiForm& form) {
    std::vector<engine::Button*> buttons = form.GetNode().GetComponentsInChildren<engine::Button>();
    std::erase_if(buttons, [](const engine::Button* button) {
        return !button->IsInteractable() || !button->IsActiveAndEnabled();
    });
    return buttons;
}

bool FormFocus::PressClose(const UGuiForm& form) {
    const auto* references = form.GetNode().GetComponent<engine::NamedReferences>();
    engine::Node* close = references != nullptr ? references->Get("CloseButton") : nullptr;
    auto* button = close != nullptr ? close->GetComponent<engine::Button>() : nullptr;
    return button != nullptr && button->Click();
}

void FormFocus::Step(const UGuiForm& form, int step) {
    // Drops a focus left from another form or an earlier opening, so stepping starts afresh.
    Follow(&form);
    const std::vector<engine::Button*> buttons = Buttons(form);
    if (buttons.empty()) {
        Clear();
        return;
    }
    const int count = static_cast<int>(buttons.size());
    // A focused button that no longer takes a press is not in the list, so the step then starts
    // from an end.
    const auto found = std::find(buttons.begin(), buttons.end(), Focused());
    int next = step > 0 ? 0 : count - 1;
    // In C++ % keeps the sign of the dividend, hence the added count: with 3 buttons, step -1 from
    // index 0 gives (-1 + 3) % 3 = 2.
    if (found != buttons.end())
        next = ((static_cast<int>(found - buttons.begin()) + step) % count + count) % count;
    Focus(*buttons[static_cast<std::size_t>(next)]);
    // Focus does not set the serial; without this line the next Follow would clear the new mark.
    m_FormSerial = SerialOf(form);
}

bool FormFocus::Press() {
    engine::Button* button = Focused();
    if (button == nullptr) return false;
    // The result of the click is ignored: true means that a button had the focus, not that it took
    // the press.
    button->Click();
    return true;
}

engine::Button* FormFocus::Focused() const {
    engine::Node* node = m_Button.Get();
    return node != nullptr && node->IsActiveInHierarchy() ? node->GetComponent<engine::Button>() : nullptr;
}

void FormFocus::Follow(const UGuiForm* form) {
    if (form == nullptr || m_FormSerial != SerialOf(*form)) Clear();
}

void FormFocus::Clear() {
    if (engine::Node* mark = m_Mark.Get()) mark->Destroy();
    m_Mark = engine::Node::Ref();
    m_Button = engine::Node::Ref();
    m_FormSerial = 0;
}

void FormFocus::Focus(engine::Button& button) {
    if (engine::Node* mark = m_Mark.Get()) mark->Destroy();
    engine::Node& node = button.GetNode();
    engine::Node& mark = *node.CreateChild("FocusMark");
    // The anchors stretch the mark over the whole button, and the size delta adds 2 * 10 = 20
    // units to its width and height.
    mark.SetAnchorMin({0.0f, 0.0f});
    mark.SetAnchorMax({1.0f, 1.0f});
    mark.SetSizeDelta({2.0f * kMarkMargin, 2.0f * kMarkMargin});
    auto& image = mark.AddComponent<engine::Image>();
    image.SetType(engine::Image::Type::Sliced);
    image.SetColor(kMarkColor);
    // The mark lies over the button and must not catch the pointer input meant for it.
    image.SetRaycastTarget(false);
    UIUtils::UpdateUIImage(image, kMarkSprite, false);
    m_Mark = &mark;
    m_Button = &node;
}

}  // namespace zorvek
