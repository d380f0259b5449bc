/*
 * Drives timers through simulated frames, so that durations, pauses and cancellation can be
 * checked without waiting. A registered timer first waits, is taken in by the manager's next
 * update, and then runs until it completes, is cancelled or loses its owner. Most tests use a
 * fixture with a hand-moved clock; the last one lets a real frame loop call the manager. Clock and
 * manager are shared state, so each test has to leave them clean for the next.
 */
#include "util/timer.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/frame_loop.h"
#include "engine/manual_clock.h"
#include "engine/node.h"
#include "engine/time.h"
#include "util/timer_extensions.h"
#include "util/timer_manager.h"

namespace zorvek {
namespace {

class TimerTest : public ::testing::Test {
  protected:
    void SetUp() override { engine::Time::Reset(&clock); }
    void TearDown() override {
        // The manager goes first because its timers may still hold callbacks that point into this
        // fixture. The clock is a member too, so Time must let go of it before the fixture ends.
        TimerManager::Destroy();
        engine::Time::Reset(nullptr);
    }
    // One frame of `seconds`, with the manager's update as the frame loop would run it.
    void Frame(double seconds) {
        // The order matters: the clock moves, BeginFrame takes up the new time, and only then does
        // the update compare timers against it.
        clock.Advance(seconds);
        engine::Time::BeginFrame();
        TimerManager::Instance().Update();
    }
    void Frames(int count, double seconds) {
        for (int i = 0; i < count; ++i) {
            Frame(seconds);
        }
    }
    engine::ManualClock clock;
    int fired = 0;
    // The callback captures the fixture, so it must not be run after TearDown.
    Timer::Callback Count() {
        return [this] { ++fired; };
    }
};

TEST_F(TimerTest, AOneShotTimerFiresOnceWhenItsTimeHasComeAndLeaves) {
    // The update callback also runs in the completing frame, with the elapsed time capped at the
    // duration: 0.1, 0.2, then 0.25 rather than 0.3. The three later frames add nothing.
    std::vector<float> elapsed;
    const auto timer = Timer::Register(0.25f, Count(), [&elapsed](float e) { elapsed.push_back(e); });
    Frames(2, 0.1);
    EXPECT_EQ(fired, 0);
    EXPECT_NEAR(timer->GetTimeRemaining(), 0.05f, 1e-5f);
    Frame(0.1);
    EXPECT_EQ(fired, 1);
    EXPECT_TRUE(timer->isCompleted());
    EXPECT_FLOAT_EQ(timer->GetRatioComplete(), 1.0f);
    Frames(3, 0.1);
    EXPECT_EQ(fired, 1);
    EXPECT_EQ(TimerManager::Instance().RunningCount(), 0u);
    ASSERT_EQ(elapsed.size(), 3u);
    EXPECT_NEAR(elapsed[0], 0.1f, 1e-5f);
    EXPECT_FLOAT_EQ(elapsed[2], 0.25f);
}

TEST_F(TimerTest, ALoopedTimerFiresAtMostOncePerFrameAndRestartsFromTheFrameTime) {
    struct Case {
        float duration;
        double frame;
        int frames;
        int expectedFirings;
    };
    // In the last row frames fall at 30, 60, 90 and 120 ms. The timer fires at 60, has only 30 ms
    // behind it at 90, and fires again at 120; a restart from 40 ms would already fire at 90.
    const Case cases[] = {
        {1.0f / 60.0f, 1.0 / 60.0, 60, 60},   // the command service's tick on a steady frame rate
        {1.0f / 60.0f, 1.0 / 20.0, 30, 30},   // slow frames: one firing each, never a catch-up burst
        {1.0f / 60.0f, 1.0 / 120.0, 60, 30},  // fast frames: every other frame
        {0.04f, 0.03, 4, 2},                  // fires at 60 ms and restarts there, not at 40 ms
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.frame);
        fired = 0;
        const auto timer = Timer::Register(c.duration, Count(), {}, true);
        // A frame of zero length lets the manager pick up the timer without using any of its
        // duration.
        Frame(0.0);  // taken in
        Frames(c.frames, c.frame);
        EXPECT_EQ(fired, c.expectedFirings);
        EXPECT_FALSE(timer->isDone());
        // A looped timer never completes by itself and would go on raising `fired` during the next
        // case.
        timer->Cancel();
    }
}

TEST_F(TimerTest, APausedSpanDoesNotCount) {
    const auto timer = Timer::Register(2.0f, Count());
    Frames(2, 0.5);
    Timer::Pause(timer);
    EXPECT_TRUE(timer->isPaused());
    // Five seconds pass here, more than the whole duration, yet the elapsed time stays at the 1.0
    // s reached before the pause. After resuming, two frames of 0.5 s complete the 2 s.
    Frames(10, 0.5);
    EXPECT_FLOAT_EQ(timer->GetTimeElapsed(), 1.0f);
    Timer::Resume(timer);
    Frame(0.5);
    EXPECT_EQ(fired, 0);
    EXPECT_FLOAT_EQ(timer->GetTimeElapsed(), 1.5f);
    Frame(0.5);
    EXPECT_EQ(fired, 1);
}

TEST_F(TimerTest, GameTimeTimersStopWithTheGameAndRealTimeOnesDoNot) {
    int realFired = 0;
    Timer::Register(1.0f, Count());
    // The last two arguments make this timer one-shot and bound to real time. It completes in the
    // second paused frame, while the other needs two more frames after the game resumes.
    Timer::Register(
        1.0f, [&realFired] { ++realFired; }, {}, false, true);
    engine::Time::SetPaused(true);
    Frames(3, 0.5);
    EXPECT_EQ(fired, 0);
    EXPECT_EQ(realFired, 1);
    engine::Time::SetPaused(false);
    Frames(2, 0.5);
    EXPECT_EQ(fired, 1);
}

TEST_F(TimerTest, ATimerWhoseOwnerIsGoneLeavesWithoutCompleting) {
    engine::Node root("Scene");
    engine::Node* form = root.CreateChild("BattleLayer");
    auto service = std::make_shared<int>(0);
    int updates = 0;
    const auto byNode = TimerExtensions::AttachTimer(form, 0.5f, Count(), [&updates](float) { ++updates; });
    const auto byObject = TimerExtensions::AttachTimer(std::weak_ptr<int>(service), 0.5f, Count());
    // A null node means no owner at all, not a destroyed one, so this timer runs to its end.
    const auto unowned = TimerExtensions::AttachTimer(static_cast<engine::Node*>(nullptr), 0.5f, Count());
    Frame(0.25);
    EXPECT_EQ(updates, 1);

    form->Destroy();
    // This drops the last strong reference, so the timer's weak pointer expires and it reports
    // done even before the next update.
    service.reset();
    EXPECT_TRUE(byNode->isOwnerDestroyed());
    EXPECT_TRUE(byObject->isDone());
    // The total is now 0.75 s, past the 0.5 s duration, so the owned timers would have fired here
    // had their owners lived.
    Frame(0.5);
    EXPECT_EQ(updates, 1);
    EXPECT_EQ(fired, 1);  // only the timer without an owner
    EXPECT_TRUE(unowned->isCompleted());
    EXPECT_EQ(TimerManager::Instance().RunningCount(), 0u);
}

TEST_F(TimerTest, ATimerRegisteredDuringAnUpdateStartsInTheNextFrame) {
    std::shared_ptr<Timer> inner;
    // Even with zero duration the inner timer has to wait for the next update, so a callback that
    // registers timers cannot keep one update going endlessly.
    Timer::Register(0.0f, [&] { inner = Timer::Register(0.0f, Count()); });
    Frame(0.1);
    ASSERT_NE(inner, nullptr);
    EXPECT_EQ(fired, 0);
    Frame(0.1);
    EXPECT_EQ(fired, 1);
}

TEST_F(TimerTest, CancellingKeepsTheElapsedTimeAndDropsTheTimer) {
    const auto timer = Timer::Register(1.0f, Count());
    Frame(0.3);
    Timer::Cancel(timer);
    Timer::Cancel(nullptr);
    EXPECT_TRUE(timer->isCancelled());
    Frame(0.2);
    EXPECT_NEAR(timer->GetTimeElapsed(), 0.3f, 1e-5f);
    // Resuming does not revive a cancelled timer: the full second that follows fires nothing.
    Timer::Resume(timer);
    Frame(1.0);
    EXPECT_EQ(fired, 0);
    EXPECT_EQ(TimerManager::Instance().RunningCount(), 0u);
}

TEST_F(TimerTest, CancelAllCancelsRunningTimersAndDropsWaitingOnes) {
    const auto running = Timer::Register(1.0f, Count());
    Frame(0.1);
    // No frame has run since this registration, so the timer is still waiting. It is dropped
    // without being marked cancelled, and must not fire in the two seconds that follow.
    const auto waiting = Timer::Register(1.0f, Count());
    Timer::CancelAllRegisteredTimers();
    EXPECT_TRUE(running->isCancelled());
    EXPECT_FALSE(waiting->isCancelled());
    Frames(20, 0.1);
    EXPECT_EQ(fired, 0);
    EXPECT_EQ(TimerManager::Instance().RunningCount(), 0u);

    // Also from inside a callback, while the manager walks its timers.
    Timer::Register(0.0f, [] { Timer::CancelAllRegisteredTimers(); });
    // Both timers are taken in by the same update, so this one is already running when the first
    // callback cancels everything. It is therefore marked cancelled, unlike `waiting` above, and
    // does not fire although it is due.
    const auto later = Timer::Register(0.0f, Count());
    Frame(0.1);
    EXPECT_TRUE(later->isCancelled());
    EXPECT_EQ(fired, 0);
}

TEST_F(TimerTest, PauseAndResumeAllReachEveryRunningTimer) {
    const auto a = Timer::Register(1.0f, Count());
    const auto b = Timer::Register(1.0f, Count(), {}, false, true);
    // Moves both timers from waiting to running before the pause.
    Frame(0.1);
    Timer::PauseAllRegisteredTimers();
    EXPECT_TRUE(a->isPaused());
    EXPECT_TRUE(b->isPaused());
    Timer::ResumeAllRegisteredTimers();
    EXPECT_FALSE(a->isPaused());
    EXPECT_FALSE(b->isPaused());
}

TEST(TimerFrameLoopTest, TheManagerRunsInTheTimersPhaseOfTheFrameLoop) {
    engine::FrameLoop loop(engine::FramePacing::Unpaced);
    TimerManager::UseFrameLoop(&loop);
    int fired = 0;
    Timer::Register(
        0.1f, [&fired] { ++fired; }, {}, true);
    for (int i = 0; i < 61; ++i) {
        loop.RunFrame();
    }
    EXPECT_EQ(fired, 10);
    // The loop and the counter are locals and there is no fixture to tidy up, so the manager is
    // detached here and destroyed below, along with the looped timer that refers to `fired`.
    TimerManager::UseFrameLoop(nullptr);
    loop.RunFrame();
    loop.RunFrame();
    EXPECT_EQ(fired, 10);
    TimerManager::Destroy();
}

}  // namespace
}  // namespace zorvek
