// The keyboard's focus over the buttons of a form: a visible mark on the focused button, stepping
// through the buttons, pressing the focused one, and a form's close button for Escape.
#pragma once

#include <vector>

#include "engine/components/button.h"
#include "engine/node.h"

namespace framework {
class UIComponent;
}

namespace zorvek {

class UGuiForm;

// The focus is on one form at a time (Follow drops it when another form is the one the keys go to).
// The mark is a gold ring drawn over the focused button, a child of it, so it moves, hides and goes
// with the button.
class FormFocus {
  public:
    FormFocus() = default;
    // The mark goes with the focus.
    ~FormFocus();
    FormFocus(const FormFocus&) = delete;
    FormFocus& operator=(const FormFocus&) = delete;

    // The pop-up on top: the current form of the UI group "Third", else of "Second"; none when both
    // are empty. The message toast ("Tips") is not a pop-up.
    static UGuiForm* TopPopUp(const framework::UIComponent& uiComponent);
    // The form's buttons that take a press now (active, enabled, interactable), in drawing order.
    static std::vector<engine::Button*> Buttons(const UGuiForm& form);
    // Presses the form's close button (the node its template names "CloseButton") as a pointer
    // click would; false when it has none or it takes no press now.
    static bool PressClose(const UGuiForm& form);

    // Moves the focus `step` buttons on (back when negative) among the form's buttons, round the
    // end; from no focus a step on goes to the first button, a step back to the last.
    void Step(const UGuiForm& form, int step);
    // Clicks the focused button; false when no button is focused.
    bool Press();
    // The focused button while it is shown; none otherwise.
    engine::Button* Focused() const;
    // Drops the focus unless it is on this opening of the form (none: always).
    void Follow(const UGuiForm* form);
    void Clear();

  private:
    void Focus(engine::Button& button);

    engine::Node::Ref m_Button;
    engine::Node::Ref m_Mark;
    // Serial id of the form opening the focus is in; 0 without focus.
    int m_FormSerial = 0;
};

}  // namespace zorvek
