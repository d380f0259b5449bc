#include "platform/share_wait.h"

#include <gtest/gtest.h>

#include "engine/frame_loop.h"
#include "engine/sequence_runner.h"

namespace {

using zorvek::ShareWait;

TEST(ShareWaitTest, OneObjectPerLengthAndClock) {
    const engine::WaitSeconds& first = ShareWait::ForSeconds(0.05f);
    EXPECT_EQ(&first, &ShareWait::ForSeconds(0.05f));
    EXPECT_FLOAT_EQ(first.mSeconds, 0.05f);
    EXPECT_NE(&first, &ShareWait::ForSeconds(0.5f));
    // Real-time waits of the same length are separate objects with their own length.
    const engine::WaitRealtime& realtime = ShareWait::ForRealtime(0.05f);
    EXPECT_EQ(&realtime, &ShareWait::ForRealtime(0.05f));
    EXPECT_FLOAT_EQ(realtime.mSeconds, 0.05f);
    EXPECT_EQ(&ShareWait::EndOfFrame(), &ShareWait::EndOfFrame());
}

engine::Sequence WaitTwice(int& resumes) {
    co_await ShareWait::ForSeconds(0.1f);
    ++resumes;
    co_await ShareWait::ForSeconds(0.1f);
    ++resumes;
}

// A shared object keeps no state of its own, so two waits in a row each last the full length.
TEST(ShareWaitTest, SharedWaitCanBeAwaitedAgain) {
    engine::FrameLoop loop{engine::FramePacing::Unpaced};
    engine::SequenceRunner runner;
    int resumes = 0;
    runner.Start(WaitTwice(resumes));
    const auto frames = [&loop](int count) {
        for (int frame = 0; frame < count; ++frame) loop.RunFrame();
    };
    // 0.1 s is six frames of 1/60 s; the boundary frame may go either way in floating point.
    frames(5);
    EXPECT_EQ(resumes, 0);
    frames(2);
    EXPECT_EQ(resumes, 1);
    frames(4);
    EXPECT_EQ(resumes, 1);
    frames(4);
    EXPECT_EQ(resumes, 2);
}

}  // namespace
