#include "ui/reduced_motion.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "data/store/gm_dictionary_data.h"
#include "ui/u_gui_form.h"
#include "ui_test_world.h"

namespace {

using zorvek::GMDictionaryData;
using zorvek::ReducedMotion;

// A pop-up whose animator starts in its pop-in: the panel grows from 0.6 to 1 over 0.2 s.
constexpr const char* kPopUp = R"({
  "root": {
    "components": [
      {"type": "UIFormLogic", "class": "UGuiForm"},
      {"type": "Animator", "states": [
        {"name": "FormIn", "length": 0.2, "curves": [{"path": "Panel", "property": "scale", "keys": [[0, 0.6], [0.2, 1]]}]},
        {"name": "FormOut", "length": 0.2, "curves": [{"path": "Panel", "property": "scale", "keys": [[0, 1], [0.2, 0.6]]}]}
      ]}
    ],
    "children": [{"name": "Panel"}]
  }
})";

class ReducedMotionTest : public ::testing::Test {
  protected:
    void Switch(const std::optional<std::string>& stored) {
        if (stored) GMDictionaryData::Instance().SetValue("ReducedMotionSwitch", *stored);
    }

    zorvek_test::UITestWorld world;
};

TEST_F(ReducedMotionTest, OnlyAStoredOneTurnsItOn) {
    struct Case {
        std::optional<std::string> stored;
        bool on;
    };
    const Case cases[] = {{std::nullopt, false}, {"0", false}, {"1", true}, {"fast", false}};
    for (const Case& c : cases) {
        zorvek::test::LogCapture log;
        Switch(c.stored);
        EXPECT_EQ(ReducedMotion::IsOn(), c.on) << c.stored.value_or("(missing)");
    }
}

TEST_F(ReducedMotionTest, PopUpsAppearAtTheEndOfTheirPopIn) {
    for (const bool on : {false, true}) {
        Switch(on ? "1" : "0");
        // A template of its own each time: a pooled instance would start where the last one ended.
        zorvek::UGuiForm& form = world.OpenTemplate(on ? "PopUpOn" : "PopUpOff", "Third", kPopUp);
        const engine::Node& panel = *form.GetNode().FindChild("Panel");
        // Opened: the pop-in its animator starts in.
        EXPECT_EQ(panel.GetLocalScale().x == 1.0f, on) << on;
        // Asked for by the form, as the bonus and level-passed pop-ups do.
        form.PlayAnimator(form.GetNode(), "FormIn");
        EXPECT_EQ(panel.GetLocalScale().x, on ? 1.0f : 0.6f) << on;
        // The other states play from their start either way.
        form.PlayAnimator(form.GetNode(), "FormOut");
        EXPECT_EQ(panel.GetLocalScale().x, 1.0f) << on;
    }
}

}  // namespace
