/*
 * Opens form templates in a running test world and checks how UGuiForm sets itself up, sorts,
 * animates and closes. The fixture tests go through OpenForm, which writes a JSON template, opens
 * it by path in a named group, runs one frame and returns the form's logic object. Timed behaviour
 * is then driven by running frames of 1/60 second, so the frame counts follow from the lengths in
 * the template or in the call. The notch query and the main font are static and have to be reset
 * after use.
 */
#include "ui/u_gui_form.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/components/animator.h"
#include "engine/components/button.h"
#include "engine/components/canvas.h"
#include "engine/components/canvas_group.h"
#include "engine/components/graphic_raycaster.h"
#include "engine/components/image.h"
#include "engine/components/particle_system.h"
#include "engine/components/text.h"
#include "framework/ui/ui_form.h"
#include "ui_test_world.h"

namespace {

using zorvek::UGuiForm;
using zorvek::test::LogCapture;

// Has to name the same folder that UITestWorld::WriteForm writes to, or OpenForm would ask for a
// file that was not written.
constexpr const char* kFormPath = "Assets/GameMain/GMResources/UI/UIForms/";

// A form with an authored canvas order of 5, a nested canvas at 7, a background, a particle
// effect at 3, a tagged score label, a button and an exit animation.
constexpr const char* kRichForm = R"({
  "root": {
    "components": [
      {"type": "UIFormLogic", "class": "UGuiForm"},
      {"type": "Canvas", "sortingOrder": 5},
      {"type": "Animator", "states": [
        {"name": "FormIn", "length": 0.2, "loop": true},
        {"name": "FormOut", "length": 0.25, "curves": [{"property": "scale", "keys": [[0, 1], [0.25, 0]]}]}
      ]}
    ],
    "children": [
      {"name": "bgImage", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0],
       "components": [{"type": "Image"}]},
      {"name": "Nested", "components": [{"type": "Canvas", "sortingOrder": 7, "overrideSorting": true}],
       "children": [{"name": "Sparks", "active": false,
                     "components": [{"type": "ParticleSystem", "sortingOrder": 3, "playOnAwake": false}]}]},
      {"name": "ScoreText", "components": [{"type": "Text", "text": "-"}, {"type": "Tag", "tag": "Battle"}]},
      {"name": "GetButton", "components": [{"type": "Image"}, {"type": "Button"}]}
    ]
  },
  "references": {"ScoreText": "ScoreText", "GetButton": "GetButton", "Sparks": "Nested/Sparks"}
})";

class UGuiFormTest : public ::testing::Test {
  protected:
    // Opens a template directly in a group (no form id) and lets it load.
    UGuiForm& OpenForm(const std::string& name, const std::string& group, const char* json = kRichForm) {
        world.WriteForm(name, json);
        const int serial = world.UI().OpenUIForm(kFormPath + name + ".json", group);
        // The load finishes within this frame, after which the form can be fetched by its serial
        // id.
        world.Frames(1);
        framework::UIForm* form = world.UI().GetUIForm(serial);
        EXPECT_NE(form, nullptr);
        // The reference cast throws std::bad_cast if the template names a logic class that is not
        // a UGuiForm.
        return dynamic_cast<UGuiForm&>(form->GetLogic());
    }

    zorvek_test::UITestWorld world;
};

TEST_F(UGuiFormTest, InitPreparesCanvasLayoutAndNamedObjects) {
    UGuiForm& form = OpenForm("Rich", "Main");
    engine::Node& node = form.GetNode();
    auto* canvas = node.GetComponent<engine::Canvas>();
    ASSERT_NE(canvas, nullptr);
    EXPECT_TRUE(canvas->GetOverrideSorting());
    EXPECT_EQ(form.OriginalDepth(), 5);
    // kRichForm gives its root no CanvasGroup or GraphicRaycaster, so both must have been added
    // while the form was set up.
    EXPECT_NE(node.GetComponent<engine::CanvasGroup>(), nullptr);
    EXPECT_NE(node.GetComponent<engine::GraphicRaycaster>(), nullptr);
    EXPECT_EQ(node.GetAnchorMin(), (engine::Vector2{0.0f, 0.0f}));
    EXPECT_EQ(node.GetAnchorMax(), (engine::Vector2{1.0f, 1.0f}));
    EXPECT_EQ(node.GetSizeDelta(), (engine::Vector2{0.0f, 0.0f}));
    EXPECT_EQ(form.GetObject("ScoreText"), node.FindChild("ScoreText"));
    // Only the three names under "references" count; bgImage and Nested are in the tree but not
    // registered.
    EXPECT_EQ(form.gameObjects.size(), 3u);
    EXPECT_TRUE(form.canClick);
    EXPECT_FALSE(form.IsLeave());
    EXPECT_FALSE(form.IsIphoneXDevice);
}

TEST_F(UGuiFormTest, SortingOrderFollowsGroupDepthAndPlaceKeepingNestedOffsets) {
    // Takes place 0 in the group, so that the form under test gets place 1.
    OpenForm("Bottom", "Third");
    UGuiForm& top = OpenForm("Top", "Third");
    // Group depth 2, place 1, authored 5 / nested 7 / particles 3 (placed by the nested canvas).
    EXPECT_EQ(top.Depth(), 20105);
    // The shared base is 2 * 10000 + 1 * 100 = 20100. The nested canvas adds its 7 and the
    // particles their 3, just as the root adds its 5.
    EXPECT_EQ(top.GetNode().Find("Nested")->GetComponent<engine::Canvas>()->GetSortingOrder(), 20107);
    EXPECT_EQ(top.GetNode().Find("Nested/Sparks")->GetComponent<engine::ParticleSystem>()->GetSortingOrder(),
              20103);
}

TEST_F(UGuiFormTest, NotchedScreenLowersTheTopEdgeAndTheBackgroundStillReachesTheTop) {
    // Set before the form opens, so that its layout is made for a notched screen. The world's
    // destructor clears the query again.
    UGuiForm::SetNotchQuery([] { return true; });
    UGuiForm& form = OpenForm("Notched", "Main");
    EXPECT_TRUE(form.IsIphoneXDevice);
    engine::Node& node = form.GetNode();
    EXPECT_EQ(node.GetOffsetMax(), (engine::Vector2{0.0f, -64.0f}));
    engine::Node& parent = *node.GetParent();
    // Corner 1 lies on the top edge, so its y is the height of that edge.
    const float parentTop = parent.GetWorldCorners()[1].y;
    EXPECT_FLOAT_EQ(node.GetWorldCorners()[1].y, parentTop - 64.0f);
    // The background is stretched over the form with no size delta, so by itself it would end 64
    // units below the parent's top; it has to be extended by that amount.
    EXPECT_FLOAT_EQ(node.FindChild("bgImage")->GetWorldCorners()[1].y, parentTop);
}

struct JumpCase {
    const char* name;
    int start;
    int end;
    float time;
    // Expected directly after Start, before a frame has run, so the first step is already
    // included.
    const char* afterFirstStep;
    // Two frames before the time runs out.
    const char* nearTheEnd;
};

// TEST_P needs the parameter interface; the other base supplies the world and OpenForm.
class JumpNumberTest : public UGuiFormTest, public ::testing::WithParamInterface<JumpCase> {};

// The step is computed once, from the frame time at the start, truncated toward zero.
TEST_P(JumpNumberTest, RollsByTheFirstStepThenEndsOnTheTarget) {
    const JumpCase& param = GetParam();
    // The key is the label's tag and object name joined by a dot, and {0} takes the rolling
    // number.
    world.Localization().AddRawString("Battle.ScoreText", "Score {0}");
    UGuiForm& form = OpenForm("Jump", "Main");
    auto* text = form.GetObject("ScoreText")->GetComponent<engine::Text>();
    form.Sequences().Start(form.JumpNumber("ScoreText", param.start, param.end, param.time));
    EXPECT_EQ(text->GetText(), param.afterFirstStep);
    // For 0 to 600 in 1 second this runs 58 frames. With the step made by Start that is 59 steps
    // of 10, hence 590.
    world.Frames(static_cast<int>(param.time * 60.0f) - 2);
    EXPECT_EQ(text->GetText(), param.nearTheEnd);
    // Goes one frame past the given time, where the target itself is shown whatever the steps
    // added up to.
    world.Frames(3);
    EXPECT_EQ(text->GetText(), "Score " + std::to_string(param.end));
}

// From 10 to 20 the step is 10 / 60, truncated to 0, so the label stays at 10 until the end. From
// 100 to 40 in 0.5 seconds it is -60 / 30 = -2, which gives 98 at first and 100 - 29 * 2 = 42 two
// frames before the end.
INSTANTIATE_TEST_SUITE_P(Steps, JumpNumberTest,
                         ::testing::Values(JumpCase{"ZeroStep", 10, 20, 1.0f, "Score 10", "Score 10"},
                                           JumpCase{"TenPerFrame", 0, 600, 1.0f, "Score 10", "Score 590"},
                                           JumpCase{"Downwards", 100, 40, 0.5f, "Score 98", "Score 42"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(UGuiFormTest, CloseWithFadePlaysFormOutAndClosesAfterItsLength) {
    UGuiForm& form = OpenForm("Fading", "Main");
    // Taken before closing, because the form is looked up by this id once it is gone.
    const int serial = form.GetUIForm().GetSerialId();
    form.Close(false);
    EXPECT_TRUE(form.IsLeave());
    EXPECT_EQ(form.GetNode().GetComponent<engine::Animator>()->GetCurrentAnimatorStateInfo(0).name,
              "FormOut");
    // FormOut lasts 0.25 seconds, or 15 frames: after 13 the form is still there, after 17 it is
    // not.
    world.Frames(13);
    EXPECT_TRUE(world.UI().HasUIForm(serial));
    world.Frames(4);
    EXPECT_FALSE(world.UI().HasUIForm(serial));
}

TEST_F(UGuiFormTest, WaitCloseClosesAtOnceOnlyWithoutAWaitTime) {
    UGuiForm& form = OpenForm("Waiting", "Main");
    const int serial = form.GetUIForm().GetSerialId();
    int actions = 0;
    // 0.1 seconds are 6 frames, so 8 are enough for the action to run. The form stays open
    // afterwards.
    form.WaitClose(0.1f, [&actions] { ++actions; });
    world.Frames(8);
    EXPECT_EQ(actions, 1);
    EXPECT_TRUE(world.UI().HasUIForm(serial));
    // With a wait of zero the form closes within the call and the action is not run, so the count
    // stays at 1.
    form.WaitClose(0.0f, [&actions] { ++actions; });
    EXPECT_FALSE(world.UI().HasUIForm(serial));
    EXPECT_EQ(actions, 1);
}

TEST_F(UGuiFormTest, ReopenedFormIsNoLongerLeaving) {
    UGuiForm& form = OpenForm("Again", "Main");
    form.Close(true);
    EXPECT_TRUE(form.IsLeave());
    // Changed by hand to show that opening the form sets it back.
    form.canClick = false;
    UGuiForm& again = OpenForm("Again", "Main");
    // The closed instance is used again instead of a new one, so state left from its last use must
    // be reset on open.
    EXPECT_EQ(&again, &form);
    EXPECT_FALSE(again.IsLeave());
    EXPECT_TRUE(again.canClick);
}

TEST_F(UGuiFormTest, ByNameHelpersActOnTheNamedObjects) {
    UGuiForm& form = OpenForm("Helpers", "Main");
    engine::Node& button = *form.GetObject("GetButton");
    form.UpdateButtonInteractable("GetButton", false);
    EXPECT_FALSE(button.GetComponent<engine::Button>()->IsInteractable());
    EXPECT_FALSE(button.GetComponent<engine::Image>()->GetRaycastTarget());
    form.UpdateFillAmount("GetButton", 0.25f);
    EXPECT_FLOAT_EQ(button.GetComponent<engine::Image>()->GetFillAmount(), 0.25f);
    form.HideObject("GetButton");
    EXPECT_FALSE(button.IsActiveSelf());
    form.ShowObject("GetButton");
    EXPECT_TRUE(button.IsActiveSelf());

    LogCapture log;
    // Nested exists in the tree, but GetObject knows only the registered names, so it returns null
    // and logs one error.
    EXPECT_EQ(form.GetObject("Nested"), nullptr);
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 1u);
    // Sparks is inactive: the child helpers reach it all the same.
    auto* sparks = form.GetObject("Sparks")->GetComponent<engine::ParticleSystem>();
    // Registering the node by hand lets the helpers find it by name.
    form.gameObjects["Nested"] = form.GetNode().FindChild("Nested");
    form.PlayParticleSystemChilds("Nested");
    EXPECT_TRUE(sparks->IsPlaying());
    form.StopParticleSystemChilds("Nested");
    EXPECT_FALSE(sparks->IsPlaying());
}

TEST_F(UGuiFormTest, PlayAnimatorLeavesALoopingStateThatIsAlreadyPlaying) {
    UGuiForm& form = OpenForm("Animated", "Main");
    engine::Node& node = form.GetNode();
    auto* animator = node.GetComponent<engine::Animator>();
    // Moves FormIn away from its start, so that a restart would show as a normalized time of 0.
    world.Frames(6);
    const float before = animator->GetCurrentAnimatorStateInfo(0).normalizedTime;
    ASSERT_GT(before, 0.0f);
    form.PlayAnimator(node, "FormIn");
    // No frame runs between the two reads, so the times are exactly equal unless the call
    // restarted the state.
    EXPECT_EQ(animator->GetCurrentAnimatorStateInfo(0).normalizedTime, before);
    form.PlayAnimator(node, "FormOut");
    EXPECT_EQ(animator->GetCurrentAnimatorStateInfo(0).normalizedTime, 0.0f);
    form.PlayAnimator(node, "FormOut");
    EXPECT_EQ(animator->GetCurrentAnimatorStateInfo(0).name, "FormOut");
}

TEST(UGuiFormStaticTest, EmptyMainFontIsRefused) {
    LogCapture log;
    UGuiForm::SetMainFont("wqy");
    UGuiForm::SetMainFont("");
    EXPECT_TRUE(log.Has(engine::LogLevel::Error, "Main font is invalid."));
    EXPECT_EQ(UGuiForm::s_MainFont, "wqy");
    // The font is static and would otherwise carry over to later tests in the same process.
    UGuiForm::s_MainFont.clear();
}

}  // namespace
