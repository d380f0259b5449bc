/*
 * Checks that settings made on a BaseComponent reach the FrameLoop it points to and the
 * engine::Time values. The fixture builds the loop first because the component takes its address.
 * Each test calls setters, runs a frame where game time matters, then reads the result back from
 * the component, the loop or the clock.
 */
#include "framework/base/base_component.h"

#include <gtest/gtest.h>

#include "engine/frame_loop.h"
#include "engine/time.h"

namespace {

using framework::BaseComponent;

class BaseComponentTest : public ::testing::Test {
  protected:
    // The loop puts the engine clocks on a manual 1/60 s step.
    engine::FrameLoop loop{engine::FramePacing::Unpaced};
    BaseComponent base{&loop};
};

TEST_F(BaseComponentTest, StartsOutsideDevelopmentModeAtSixtyFramesWithMultiTouch) {
    EXPECT_FALSE(base.EditorResourceMode());
    EXPECT_EQ(base.EditorLanguage(), framework::Language::Unspecified);
    EXPECT_EQ(loop.TargetFrameRate(), 60);
    EXPECT_TRUE(base.MultiTouchEnabled());
    base.SetEditorResourceMode(true);
    base.SetEditorLanguage(framework::Language::Korean);
    EXPECT_TRUE(base.EditorResourceMode());
    EXPECT_EQ(base.EditorLanguage(), framework::Language::Korean);
}

TEST_F(BaseComponentTest, FrameRateReachesTheLoop) {
    base.SetFrameRate(30);
    EXPECT_EQ(base.FrameRate(), 30);
    EXPECT_EQ(loop.TargetFrameRate(), 30);
    // A rate of 0 reaches the loop as 1.
    base.SetFrameRate(0);
    EXPECT_EQ(loop.TargetFrameRate(), 1);
}

TEST_F(BaseComponentTest, GameSpeedScalesGameTimeAndPauseKeepsTheSpeed) {
    base.SetGameSpeed(2.0f);
    loop.RunFrame();
    EXPECT_FLOAT_EQ(engine::Time::DeltaTime(), 2.0f / 60.0f);
    EXPECT_FALSE(base.IsNormalGameSpeed());

    base.PauseGame();
    loop.RunFrame();
    EXPECT_TRUE(base.IsGamePaused());
    EXPECT_FLOAT_EQ(engine::Time::DeltaTime(), 0.0f);
    EXPECT_FLOAT_EQ(engine::Time::UnscaledDeltaTime(), 1.0f / 60.0f);

    base.ResumeGame();
    loop.RunFrame();
    EXPECT_FLOAT_EQ(base.GameSpeed(), 2.0f);
    // The speed of 2 outlives the pause, so the step is 2/60 s again.
    EXPECT_FLOAT_EQ(engine::Time::DeltaTime(), 2.0f / 60.0f);

    // Negative speeds are cut to 0.
    base.SetGameSpeed(-1.0f);
    EXPECT_FLOAT_EQ(base.GameSpeed(), 0.0f);
    base.PauseGame();
    // Going back to normal speed also ends the pause begun one line earlier.
    base.ResetNormalGameSpeed();
    EXPECT_TRUE(base.IsNormalGameSpeed());
    EXPECT_FALSE(base.IsGamePaused());
}

}  // namespace
