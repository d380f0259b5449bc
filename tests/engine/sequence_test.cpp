/*
 * Runs coroutine sequences on a frame loop and checks in which frame, and in which order within
 * it, each one resumes. Small coroutines write "name@frame" entries into a shared event list, and
 * the tests compare that list with the exact order they expect. The fixture owns the list, the
 * loop and a runner: a test starts coroutines on the runner, then runs frames on the loop to
 * resume them. Frame numbers come from the static engine::Time, and the expected texts rely on it
 * reading 0 before a test's first frame.
 */
#include "engine/sequence.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/frame_loop.h"
#include "engine/log.h"
#include "engine/sequence_runner.h"
#include "engine/sequence_waits.h"
#include "engine/time.h"

namespace {

using engine::FrameLoop;
using engine::FramePhase;
using engine::Sequence;
using engine::SequenceRunner;

using Events = std::vector<std::string>;

// The frame number is read at the moment of the call, so an entry made in the first frame ends in
// "@1" and one made before any frame ran ends in "@0".
std::string At(const std::string& what) {
    return what + "@" + std::to_string(engine::Time::FrameCount());
}

// Writes its name into the events when its coroutine frame is destroyed.
struct FrameGuard {
    // Held by reference and written to in the destructor, so the list must outlive every coroutine
    // frame that contains a guard.
    Events& events;
    std::string name;
    ~FrameGuard() { events.push_back(name + " destroyed"); }
};

// The name is taken by value so that it lives in the coroutine frame; a reference to the caller's
// temporary would dangle after the first wait. With frames == 0 there is no wait at all, and start
// and end are written in one go.
Sequence Steps(Events& events, std::string name, int frames) {
    events.push_back(At(name + " start"));
    for (int i = 0; i < frames; ++i) {
        co_await engine::NextFrame{};
        events.push_back(At(name + " step"));
    }
    events.push_back(At(name + " end"));
}

// Has no end of its own: the loop waits forever, so "destroyed" can only appear when something
// else destroys the coroutine.
Sequence Guarded(Events& events, std::string name) {
    FrameGuard guard{events, name};
    for (;;) {
        co_await engine::NextFrame{};
        events.push_back(At(name + " resumed"));
    }
}

class SequenceTest : public ::testing::Test {
  protected:
    // The frame count carries on between calls: Frames(1) followed by Frames(3) leaves it at 4.
    void Frames(int count) {
        for (int i = 0; i < count; ++i) {
            loop.RunFrame();
        }
    }
    // Declared first so that sequences destroyed with the runner can still write to it.
    Events events;
    FrameLoop loop{engine::FramePacing::Unpaced};
    SequenceRunner runner;
};

TEST_F(SequenceTest, FirstStepRunsInsideStartAndLaterStepsOnePerFrame) {
    const engine::SequenceHandle handle = runner.Start(Steps(events, "a", 2));
    EXPECT_EQ(events, (Events{"a start@0"}));
    EXPECT_TRUE(runner.IsRunning(handle));
    Frames(3);
    // No wait stands between the last step and the end, so both fall in frame 2; the third frame
    // shows that nothing is left to run.
    EXPECT_EQ(events, (Events{"a start@0", "a step@1", "a step@2", "a end@2"}));
    EXPECT_FALSE(runner.IsRunning(handle));
    EXPECT_EQ(runner.RunningCount(), 0u);
}

TEST_F(SequenceTest, WaitsResumeInTheSequencesPhaseOfALaterFrame) {
    FrameLoop::Connection timers =
        loop.Register(FramePhase::Timers, [this] { events.push_back(At("timers")); });
    FrameLoop::Connection tweens =
        loop.Register(FramePhase::Tweens, [this] { events.push_back(At("tweens")); });
    // Started during frame 1's framework update: its first wait ends in frame 2, not frame 1.
    FrameLoop::Connection starter = loop.Register(FramePhase::FrameworkUpdate, [this] {
        // The callback runs in both frames; without this check frame 2 would start a second
        // sequence and add "s start@2".
        if (engine::Time::FrameCount() == 1) {
            runner.Start(Steps(events, "s", 1));
        }
    });
    Frames(2);
    // In frame 1 the sequences' own phase still lies ahead when the start happens, yet the step is
    // stamped 2: a wait never ends in the frame it began. In frame 2 the step falls between the
    // timers and the tweens, which places the sequences' phase.
    EXPECT_EQ(events,
              (Events{"s start@1", "timers@1", "tweens@1", "timers@2", "s step@2", "s end@2", "tweens@2"}));
}

struct TimeWaitCase {
    const char* name;
    bool realtime;
    float seconds;
    float timeScale;
    bool paused;
    int expectedFrame;  // 0: still waiting after 30 frames
};

// One coroutine per kind of wait: clang 14 crashes splitting one that awaits either kind.
template <typename Wait>
Sequence WaitOnce(int& resumedAt, float seconds) {
    co_await Wait{seconds};
    // Left at the caller's 0 if the wait never ends, which is the value the paused row expects.
    resumedAt = static_cast<int>(engine::Time::FrameCount());
}

class TimeWaitTest : public SequenceTest, public ::testing::WithParamInterface<TimeWaitCase> {};

TEST_P(TimeWaitTest, ResumesAtTheFirstFrameWithEnoughTimeOnItsClock) {
    const TimeWaitCase& waitCase = GetParam();
    engine::Time::SetTimeScale(waitCase.timeScale);
    engine::Time::SetPaused(waitCase.paused);
    int resumedAt = 0;
    runner.Start(waitCase.realtime ? WaitOnce<engine::WaitRealtime>(resumedAt, waitCase.seconds)
                                   : WaitOnce<engine::WaitSeconds>(resumedAt, waitCase.seconds));
    Frames(30);
    EXPECT_EQ(resumedAt, waitCase.expectedFrame);
}

// The rows fit a frame step of 1/60 s. At full speed 0.05 s takes 3 frames; at half speed each
// frame adds 1/120 s, so 6; at double speed 0.1 s takes 3 steps of 1/30 s. The real clock ignores
// scale and pause, so 0.25 s takes 15 frames even while paused.
INSTANTIATE_TEST_SUITE_P(Clocks, TimeWaitTest,
                         ::testing::Values(TimeWaitCase{"GameThreeFrames", false, 0.05f, 1.0f, false, 3},
                                           TimeWaitCase{"GameHalfSpeed", false, 0.05f, 0.5f, false, 6},
                                           TimeWaitCase{"GameDoubleSpeed", false, 0.1f, 2.0f, false, 3},
                                           TimeWaitCase{"GamePaused", false, 0.05f, 1.0f, true, 0},
                                           TimeWaitCase{"GameZeroIsNextFrame", false, 0.0f, 1.0f, false, 1},
                                           TimeWaitCase{"RealIgnoresScale", true, 0.05f, 0.5f, false, 3},
                                           TimeWaitCase{"RealIgnoresPause", true, 0.25f, 1.0f, true, 15}),
                         [](const ::testing::TestParamInfo<TimeWaitCase>& info) {
                             // gtest needs these names to be unique and made of letters, digits
                             // and underscores only.
                             return std::string(info.param.name);
                         });

Sequence EveryEndOfFrame(Events& events, int times) {
    for (int i = 0; i < times; ++i) {
        co_await engine::EndOfFrame{};
        events.push_back(At("end of frame"));
    }
}

TEST_F(SequenceTest, EndOfFrameResumesAfterRenderingOncePerFrame) {
    FrameLoop::Connection render =
        loop.Register(FramePhase::Render, [this] { events.push_back(At("render")); });
    runner.Start(EveryEndOfFrame(events, 3));
    Frames(3);
    EXPECT_EQ(events, (Events{"render@1", "end of frame@1", "render@2", "end of frame@2", "render@3",
                              "end of frame@3"}));
}

// The flag is captured by reference so that the wait sees the test change it later; a copy would
// keep the value from the start. The counter and the flag must outlive the wait.
Sequence UntilFlag(Events& events, const bool& flag, int& asked) {
    co_await engine::WaitUntil{[&flag, &asked] {
        ++asked;
        return flag;
    }};
    events.push_back(At("flag seen"));
}

TEST_F(SequenceTest, WaitUntilAsksOncePerFrameAndResumesWhenItHolds) {
    bool flag = true;  // already true: still not before the next frame
    int asked = 0;
    runner.Start(UntilFlag(events, flag, asked));
    // Starting does not call the predicate, even though it would have held at that moment.
    EXPECT_EQ(asked, 0);
    flag = false;
    Frames(4);
    EXPECT_EQ(asked, 4);
    EXPECT_TRUE(events.empty());
    flag = true;
    Frames(2);
    // Frames 1 to 4 ask once each and get false, frame 5 gets true and resumes, and frame 6 no
    // longer asks: 5 calls, not 6.
    EXPECT_EQ(asked, 5);
    EXPECT_EQ(events, (Events{"flag seen@5"}));
}

Sequence Parent(Events& events, int childFrames) {
    events.push_back(At("parent start"));
    co_await Steps(events, "child", childFrames);
    events.push_back(At("parent after child"));
    co_await engine::NextFrame{};
    events.push_back(At("parent end"));
}

TEST_F(SequenceTest, AwaitingASequenceRunsItAtOnceAndContinuesWhenItEnds) {
    runner.Start(Parent(events, 2));
    EXPECT_EQ(events, (Events{"parent start@0", "child start@0"}));
    Frames(3);
    // The child ends in frame 2 and the parent goes on within that same frame; only its own wait
    // moves it to frame 3.
    EXPECT_EQ(events, (Events{"parent start@0", "child start@0", "child step@1", "child step@2",
                              "child end@2", "parent after child@2", "parent end@3"}));
}

TEST_F(SequenceTest, AwaitingASequenceThatNeverWaitsContinuesWithoutSuspending) {
    runner.Start(Parent(events, 0));
    EXPECT_EQ(events, (Events{"parent start@0", "child start@0", "child end@0", "parent after child@0"}));
}

Sequence Count(int& count) {
    // The co_return below is what makes this function a coroutine, as it awaits nothing.
    ++count;
    co_return;
}

Sequence CountMany(int& count, int times) {
    for (int i = 0; i < times; ++i) {
        co_await Count(count);
    }
}

TEST_F(SequenceTest, AwaitingManySequencesThatNeverWaitKeepsTheStackFlat) {
    int count = 0;
    // All the rounds happen inside Start, with no frame run. If each finished child resumed its
    // parent through a nested call, a million rounds would overflow the stack.
    runner.Start(CountMany(count, 1'000'000));
    EXPECT_EQ(count, 1'000'000);
}

Sequence GuardedParent(Events& events) {
    FrameGuard guard{events, "parent"};
    // The child never ends, so the parent stays suspended here, and destroying the parent must
    // take the child with it.
    co_await Guarded(events, "child");
}

TEST_F(SequenceTest, StopAllDestroysEveryFrameAtOnceAndNothingResumesAfter) {
    runner.Start(GuardedParent(events));
    runner.Start(Guarded(events, "other"));
    Frames(1);
    // Three coroutines are alive, but an awaited child is not counted apart from its parent.
    EXPECT_EQ(runner.RunningCount(), 2u);
    events.clear();
    runner.StopAll();
    // The runner's sequences go in no set order, but a child always before its parent.
    EXPECT_THAT(events,
                ::testing::UnorderedElementsAre("child destroyed", "parent destroyed", "other destroyed"));
    EXPECT_LT(std::find(events.begin(), events.end(), "child destroyed"),
              std::find(events.begin(), events.end(), "parent destroyed"));
    Frames(3);
    EXPECT_EQ(events.size(), 3u);
    EXPECT_EQ(runner.RunningCount(), 0u);

    // The runner stays usable.
    runner.Start(Steps(events, "again", 1));
    Frames(1);
    // One frame before the stop, three after it and one more here make frame 5.
    EXPECT_EQ(events.back(), "again end@5");
}

TEST_F(SequenceTest, DestroyingTheRunnerDestroysItsSequences) {
    auto owner = std::make_unique<SequenceRunner>();
    owner->Start(Guarded(events, "owned"));
    runner.Start(Guarded(events, "kept"));
    owner.reset();
    EXPECT_EQ(events, (Events{"owned destroyed"}));
    Frames(1);
    EXPECT_EQ(events, (Events{"owned destroyed", "kept resumed@1"}));
}

// A form closing itself: the sequence stops (or destroys) the runner it runs on.
Sequence CloseOwnRunner(Events& events, std::unique_ptr<SequenceRunner>& owner, bool destroy) {
    FrameGuard guard{events, "closer"};
    co_await engine::NextFrame{};
    // The owner is the test's own pointer, so this reset destroys the runner while it is resuming
    // this very coroutine.
    if (destroy) {
        owner.reset();
    } else {
        owner->StopAll();
    }
    // The frame of a running coroutine has to survive the close until its next wait; destroying it
    // earlier would pull its locals from under this line.
    events.push_back(At("after close"));
    // The closed sequence is destroyed at this wait instead of being resumed, so the expected
    // events lack the entry below.
    co_await engine::NextFrame{};
    events.push_back(At("resumed after close"));
}

class SelfStopTest : public SequenceTest, public ::testing::WithParamInterface<bool> {};

TEST_P(SelfStopTest, ARunningSequenceMayCloseItsOwnRunner) {
    auto owner = std::make_unique<SequenceRunner>();
    owner->Start(CloseOwnRunner(events, owner, GetParam()));
    owner->Start(Guarded(events, "sibling"));
    Frames(3);
    // The sibling goes at once, before its turn in frame 1, hence no "sibling resumed@1"; the
    // closer itself goes last.
    EXPECT_EQ(events, (Events{"sibling destroyed", "after close@1", "closer destroyed"}));
}

INSTANTIATE_TEST_SUITE_P(StopOrDestroy, SelfStopTest, ::testing::Bool());

TEST_F(SequenceTest, HandlesNameOneSequenceOfOneRunner) {
    SequenceRunner other;
    const engine::SequenceHandle first = runner.Start(Guarded(events, "first"));
    const engine::SequenceHandle second = runner.Start(Guarded(events, "second"));
    const engine::SequenceHandle foreign = other.Start(Guarded(events, "foreign"));

    // A handle from another runner must do nothing here: neither its own sequence nor one of this
    // runner may stop.
    runner.Stop(foreign);
    EXPECT_TRUE(other.IsRunning(foreign));
    EXPECT_FALSE(runner.IsRunning(foreign));

    runner.Stop(first);
    EXPECT_FALSE(runner.IsRunning(first));
    EXPECT_TRUE(runner.IsRunning(second));
    EXPECT_EQ(events, (Events{"first destroyed"}));

    // A new sequence may reuse the ended one's place; the old handle still reads as ended.
    const engine::SequenceHandle reused = runner.Start(Guarded(events, "reused"));
    EXPECT_TRUE(runner.IsRunning(reused));
    EXPECT_FALSE(runner.IsRunning(first));
    // Stopping through the old handle must not hit the new sequence, even if it took over the same
    // place.
    runner.Stop(first);
    EXPECT_TRUE(runner.IsRunning(reused));
}

Sequence Throws(Events& events) {
    // This wait moves the throw out of Start and into a frame run by the loop.
    co_await engine::NextFrame{};
    events.push_back("throwing");
    throw std::runtime_error("broken step");
}

TEST_F(SequenceTest, AnExceptionEndsTheSequenceWithAnError) {
    std::vector<std::string> errors;
    const engine::LogHandler previous =
        engine::Log::SetHandler([&errors](engine::LogLevel level, std::string_view text) {
            if (level == engine::LogLevel::Error) {
                errors.emplace_back(text);
            }
        });
    const engine::SequenceHandle handle = runner.Start(Throws(events));
    Frames(2);
    // Restored before the assertions, because the handler refers to the local error list and a
    // failing ASSERT would leave the test at once.
    engine::Log::SetHandler(previous);
    EXPECT_FALSE(runner.IsRunning(handle));
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("broken step"), std::string::npos);
}

}  // namespace
