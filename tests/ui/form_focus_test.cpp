/*
 * Checks how one focus moves among the pressable buttons of a form, how it is marked, dropped and
 * pressed, and which open form counts as the top pop-up. The forms come from a JSON template
 * opened in a test world, so order, visibility and interactability are read from the node tree. A
 * FormFocus object carries the state from step to step, while TopPopUp and PressClose are static
 * and work from what they are passed.
 */
#include "ui/form_focus.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ui/u_gui_form.h"
#include "ui_test_world.h"

namespace {

using zorvek::FormFocus;
using zorvek::UGuiForm;

// Buttons in drawing order: A, B (hidden), C (takes no press), Row/D, CloseButton.
constexpr const char* kPopUp = R"({
  "root": {
    "components": [{"type": "UIFormLogic", "class": "UGuiForm"}],
    "children": [
      {"name": "A", "components": [{"type": "Image"}, {"type": "Button"}]},
      {"name": "B", "active": false, "components": [{"type": "Image"}, {"type": "Button"}]},
      {"name": "C", "components": [{"type": "Image"}, {"type": "Button", "interactable": false}]},
      {"name": "Row", "children": [{"name": "D", "components": [{"type": "Image"}, {"type": "Button"}]}]},
      {"name": "CloseButton", "components": [{"type": "Image"}, {"type": "Button"}]}
    ]
  },
  "references": {"CloseButton": "CloseButton"}
})";

class FormFocusTest : public ::testing::Test {
  protected:
    UGuiForm& Open(const std::string& name, const std::string& group) {
        return world.OpenTemplate(name, group, kPopUp);
    }
    // The path has to name a node that carries a button, since both lookups are dereferenced
    // directly.
    static engine::Button& ButtonOf(UGuiForm& form, const std::string& path) {
        return *form.GetNode().Find(path)->GetComponent<engine::Button>();
    }
    // Names of the nodes that carry a focus mark.
    static std::vector<std::string> Marked(UGuiForm& form) {
        // The mark is a child of the button it marks, so the parent's name tells which button has
        // it. A list is returned so that a second mark left behind is noticed.
        std::vector<std::string> names;
        form.GetNode().VisitSubtree(true, [&names](const engine::Node& node) {
            if (node.GetName() == "FocusMark") names.push_back(node.GetParent()->GetName());
        });
        return names;
    }
    // An empty string stands for no focus; no button in the template has an empty name.
    static std::string FocusedName(const FormFocus& focus) {
        return focus.Focused() != nullptr ? focus.Focused()->GetNode().GetName() : std::string();
    }

    zorvek_test::UITestWorld world;
};

TEST_F(FormFocusTest, TheTopPopUpIsThatOfTheThirdGroupElseOfTheSecondNeverTheToast) {
    EXPECT_EQ(FormFocus::TopPopUp(world.UI()), nullptr);
    Open("Toast", "Tips");
    EXPECT_EQ(FormFocus::TopPopUp(world.UI()), nullptr);
    UGuiForm& second = Open("Withdrawal", "Second");
    EXPECT_EQ(FormFocus::TopPopUp(world.UI()), &second);
    UGuiForm& third = Open("Bonus", "Third");
    EXPECT_EQ(FormFocus::TopPopUp(world.UI()), &third);
    // Opened last, yet the pop-up of the third group stays on top: the group decides here, not the
    // order of opening.
    Open("Main", "Main");
    EXPECT_EQ(FormFocus::TopPopUp(world.UI()), &third);
}

TEST_F(FormFocusTest, StepsRoundTheButtonsThatTakeAPressWithOneMarkAndPressesTheFocusedOne) {
    UGuiForm& form = Open("PopUp", "Second");
    FormFocus focus;
    std::vector<std::string> order;
    // B is skipped because it is hidden and C because it is not interactable. Three buttons
    // remain, so the fourth step wraps from CloseButton back to A.
    for (int i = 0; i < 4; ++i) {
        focus.Step(form, 1);
        order.push_back(FocusedName(focus));
        EXPECT_EQ(Marked(form), std::vector<std::string>{order.back()});
    }
    EXPECT_EQ(order, (std::vector<std::string>{"A", "D", "CloseButton", "A"}));
    focus.Step(form, -1);
    EXPECT_EQ(FocusedName(focus), "CloseButton");
    // With nothing focused, a backward step begins at the last button, just as the first forward
    // step above began at A.
    focus.Clear();
    focus.Step(form, -1);
    EXPECT_EQ(FocusedName(focus), "CloseButton");

    int pressed = 0;
    ButtonOf(form, "CloseButton").OnClick().AddListener([&pressed] { ++pressed; });
    EXPECT_TRUE(focus.Press());
    EXPECT_EQ(pressed, 1);
    focus.Clear();
    EXPECT_TRUE(Marked(form).empty());
    // Without a focus Press returns false and raises no click, so the counter stays at 1.
    EXPECT_FALSE(focus.Press());
    EXPECT_EQ(pressed, 1);
}

TEST_F(FormFocusTest, FocusStaysWithItsFormOpening) {
    UGuiForm& first = Open("First", "Second");
    UGuiForm& other = Open("Other", "Second");
    FormFocus focus;
    focus.Step(first, 1);
    // Following the form that holds the focus changes nothing; following another form drops the
    // focus and takes its mark away.
    focus.Follow(&first);
    EXPECT_EQ(FocusedName(focus), "A");
    focus.Follow(&other);
    EXPECT_EQ(focus.Focused(), nullptr);
    EXPECT_TRUE(Marked(first).empty());
    // A hidden button is no focus.
    focus.Step(first, 1);
    // The button is hidden after it got the focus, so Focused has to consider its present state
    // and not just what Step stored.
    first.GetNode().FindChild("A")->SetActive(false);
    EXPECT_EQ(focus.Focused(), nullptr);
    EXPECT_FALSE(focus.Press());
}

TEST_F(FormFocusTest, PressCloseClicksTheCloseButtonOnlyWhileItTakesPresses) {
    UGuiForm& form = Open("PopUp", "Second");
    int closed = 0;
    engine::Button& close = ButtonOf(form, "CloseButton");
    close.OnClick().AddListener([&closed] { ++closed; });
    EXPECT_TRUE(FormFocus::PressClose(form));
    close.GetNode().SetActive(false);
    EXPECT_FALSE(FormFocus::PressClose(form));
    // Shown again first, so that the interactable flag alone can be the reason for the next
    // refusal.
    close.GetNode().SetActive(true);
    close.SetInteractable(false);
    EXPECT_FALSE(FormFocus::PressClose(form));
    EXPECT_EQ(closed, 1);
    EXPECT_FALSE(FormFocus::PressClose(world.OpenTemplate(
        "Bare", "Second", R"({"root": {"components": [{"type": "UIFormLogic", "class": "UGuiForm"}]}})")));
}

}  // namespace
