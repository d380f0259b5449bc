/*
 * Checks the static engine::Time against a clock moved by hand: a test advances the clock, begins
 * a frame and reads the times back. As that state is shared by the whole program, the fixture
 * resets it before and after each test.
 */
#include "engine/time.h"

#include <gtest/gtest.h>

#include "engine/manual_clock.h"

namespace {

class TimeTest : public ::testing::Test {
  protected:
    void SetUp() override { engine::Time::Reset(&clock); }
    // Detaches Time from the member clock, which is about to be destroyed.
    void TearDown() override { engine::Time::Reset(nullptr); }
    void Frame(double seconds) {
        clock.Advance(seconds);
        engine::Time::BeginFrame();
    }
    engine::ManualClock clock;
};

TEST_F(TimeTest, GameTimeFollowsScaleAndPauseWhileRealTimeDoesNot) {
    using engine::Time;
    Frame(0.1);
    EXPECT_FLOAT_EQ(Time::DeltaTime(), 0.1f);
    EXPECT_FLOAT_EQ(Time::UnscaledDeltaTime(), 0.1f);

    Time::SetTimeScale(0.5f);
    Frame(0.1);
    EXPECT_FLOAT_EQ(Time::DeltaTime(), 0.05f);
    EXPECT_FLOAT_EQ(Time::UnscaledDeltaTime(), 0.1f);
    EXPECT_DOUBLE_EQ(Time::TimeSinceStart(), 0.15);

    Time::SetPaused(true);
    Frame(0.2);
    EXPECT_EQ(Time::DeltaTime(), 0.0f);
    EXPECT_FLOAT_EQ(Time::UnscaledDeltaTime(), 0.2f);
    EXPECT_DOUBLE_EQ(Time::TimeSinceStart(), 0.15);
    EXPECT_DOUBLE_EQ(Time::UnscaledTime(), 0.4);
    EXPECT_DOUBLE_EQ(Time::RealtimeSinceStartup(), 0.4);

    Time::SetPaused(false);
    Time::SetTimeScale(2.0f);
    Frame(0.1);
    EXPECT_FLOAT_EQ(Time::DeltaTime(), 0.2f);
    // Scaled steps add up: 0.1 + 0.05 + 0 + 0.2 = 0.35.
    EXPECT_DOUBLE_EQ(Time::TimeSinceStart(), 0.35);
    EXPECT_EQ(Time::FrameCount(), 4u);
}

TEST_F(TimeTest, RealtimeIsReadAtEveryQueryButFrameTimesOnlyAtFrameStart) {
    using engine::Time;
    Frame(0.5);
    clock.Advance(0.25);
    EXPECT_DOUBLE_EQ(Time::RealtimeSinceStartup(), 0.75);
    EXPECT_DOUBLE_EQ(Time::UnscaledTime(), 0.5);
    EXPECT_DOUBLE_EQ(Time::TimeSinceStart(), 0.5);
}

TEST_F(TimeTest, ResetStartsEveryClockAfresh) {
    using engine::Time;
    Time::SetTimeScale(3.0f);
    Time::SetPaused(true);
    Frame(1.0);
    engine::ManualClock other;
    other.Advance(100.0);
    Time::Reset(&other);
    EXPECT_EQ(Time::FrameCount(), 0u);
    EXPECT_EQ(Time::TimeSinceStart(), 0.0);
    // The new clock already reads 100, so its reading at the reset counts as zero.
    EXPECT_EQ(Time::RealtimeSinceStartup(), 0.0);
    EXPECT_EQ(Time::TimeScale(), 1.0f);
    EXPECT_FALSE(Time::Paused());
    // The other clock is a local that ends before TearDown runs.
    Time::Reset(&clock);
}

}  // namespace
