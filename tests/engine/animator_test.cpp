/*
 * Checks that playing an animator state writes its curve values into components of the node tree,
 * and that an unknown state name leaves the current state alone. Time advances by the seconds
 * passed to Update, so the expected poses can be worked out by hand.
 */
#include "engine/components/animator.h"

#include <gtest/gtest.h>

#include "engine/components/canvas_group.h"
#include "engine/log.h"
#include "engine/node.h"

namespace {

using engine::AnimationCurve;
using engine::AnimatorState;
using engine::Node;

TEST(AnimatorTest, FormOutDrivesScaleAndAlphaAndReportsItsLength) {
    Node form("Form");
    Node* panel = form.CreateChild("Panel");
    auto& group = form.AddComponent<engine::CanvasGroup>();
    auto& animator = form.AddComponent<engine::Animator>();
    animator.SetStates({
        AnimatorState{"FormIn", 0.5f, true, {}},
        AnimatorState{"FormOut",
                      0.4f,
                      false,
                      {AnimationCurve("", AnimationCurve::Property::Alpha, {{0.0f, 1.0f}, {0.4f, 0.0f}}),
                       AnimationCurve("Panel", AnimationCurve::Property::Scale,
                                      {{0.0f, 1.0f}, {0.2f, 1.2f}, {0.4f, 0.0f}})}},
    });
    // Nothing has been played yet: the first state in the list is the current one.
    EXPECT_TRUE(animator.GetCurrentAnimatorStateInfo(0).IsName("FormIn"));
    EXPECT_TRUE(animator.GetCurrentAnimatorStateInfo(0).loop);

    ASSERT_TRUE(animator.Play("FormOut", 0, 0.0f));
    const auto info = animator.GetCurrentAnimatorStateInfo(0);
    EXPECT_TRUE(info.IsName("FormOut"));
    EXPECT_FLOAT_EQ(info.length, 0.4f);
    EXPECT_FALSE(info.loop);
    // At 0.1 s alpha is a quarter of the way from 1 to 0, so 0.75; scale is half way from 1 to
    // 1.2, so 1.1.
    animator.Update(0.1f);
    EXPECT_NEAR(group.GetAlpha(), 0.75f, 1e-5f);
    EXPECT_NEAR(panel->GetLocalScale().x, 1.1f, 1e-5f);
    animator.Update(0.5f);  // past the end: the last pose holds
    EXPECT_FLOAT_EQ(group.GetAlpha(), 0.0f);
    EXPECT_FLOAT_EQ(panel->GetLocalScale().y, 0.0f);
    // Normalised time is not clamped: 0.6 s of 0.4 s is 1.5, although the pose stays at the last
    // key.
    EXPECT_GT(animator.GetCurrentAnimatorStateInfo(0).normalizedTime, 1.0f);

    // Half way in, at once.
    animator.Play("FormOut", -1, 0.5f);
    // No Update came in between, so Play itself applied the pose. Its last argument is a fraction
    // of the length: 0.5 means 0.2 s, where alpha is 0.5.
    EXPECT_NEAR(group.GetAlpha(), 0.5f, 1e-5f);
}

TEST(AnimatorTest, UnknownStateChangesNothing) {
    Node node("Node");
    auto& animator = node.AddComponent<engine::Animator>();
    animator.SetStates({AnimatorState{"Idle", 1.0f, true, {}}});
    // Swallows whatever the failed Play logs, to keep it out of the test output.
    auto previous = engine::Log::SetHandler([](engine::LogLevel, std::string_view) {});
    EXPECT_FALSE(animator.Play("Missing"));
    engine::Log::SetHandler(previous);
    EXPECT_TRUE(animator.GetCurrentAnimatorStateInfo(0).IsName("Idle"));
}

}  // namespace
