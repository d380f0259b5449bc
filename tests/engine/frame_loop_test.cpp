/*
 * Pins down the frame loop: the order of phases and callbacks, the lifetime of registrations, the
 * clocks and the ways a run ends. Register returns a Connection that owns the registration, so a
 * callback runs only while its Connection is alive and connected. Most loops here are unpaced,
 * which makes every frame a fixed 1/60 s step without waiting.
 */
#include "engine/frame_loop.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/log.h"
#include "engine/time.h"
#include "engine/trace.h"

namespace {

using engine::FrameLoop;
using engine::FramePhase;

TEST(FrameLoopTest, PhasesRunInFrameOrderAndCallbacksInRegistrationOrder) {
    FrameLoop loop(engine::FramePacing::Unpaced);
    std::vector<std::string> calls;
    std::vector<FrameLoop::Connection> connections;
    // Registered in reverse phase order, so the expected list can only come from the phases
    // themselves; the two PollInput entries show that order within a phase is kept.
    const std::vector<std::pair<FramePhase, std::string>> registrations = {
        {FramePhase::EndOfFrame, "end"},         {FramePhase::Render, "render"},
        {FramePhase::Tweens, "tweens"},          {FramePhase::Sequences, "sequences"},
        {FramePhase::Timers, "timers"},          {FramePhase::FrameworkUpdate, "framework"},
        {FramePhase::DispatchInput, "dispatch"}, {FramePhase::PollInput, "poll"},
        {FramePhase::PollInput, "poll-2"},
    };
    for (const auto& [phase, name] : registrations) {
        // The Connection is stored because dropping it would unregister the callback at once. The
        // name is copied into the lambda, which outlives the loop variable's iteration.
        connections.push_back(loop.Register(phase, [&calls, name = name] { calls.push_back(name); }));
    }
    loop.RunFrame();
    EXPECT_EQ(calls, (std::vector<std::string>{"poll", "poll-2", "dispatch", "framework", "timers",
                                               "sequences", "tweens", "render", "end"}));
}

TEST(FrameLoopTest, CallbacksAddedOrRemovedDuringTheirPhaseTakeEffectSafely) {
    FrameLoop loop(engine::FramePacing::Unpaced);
    std::vector<std::string> calls;
    FrameLoop::Connection late;
    FrameLoop::Connection victim;
    FrameLoop::Connection self;
    FrameLoop::Connection first = loop.Register(FramePhase::FrameworkUpdate, [&] {
        calls.push_back("first");
        // Keeps the second frame from registering again, since assigning a new Connection would
        // replace the one that is due to run.
        if (!late.Connected()) {
            late = loop.Register(FramePhase::FrameworkUpdate, [&calls] { calls.push_back("late"); });
        }
        victim.Disconnect();
    });
    // Captures the variable by reference: it is still unconnected when the lambda is made, but
    // assigned by the time a frame runs.
    self = loop.Register(FramePhase::FrameworkUpdate, [&] {
        calls.push_back("self");
        self.Disconnect();
    });
    victim = loop.Register(FramePhase::FrameworkUpdate, [&calls] { calls.push_back("victim"); });

    // In frame one the new callback waits and the victim is skipped, as it was removed before its
    // turn. Frame two runs the new callback but no longer the one that removed itself.
    loop.RunFrame();
    EXPECT_EQ(calls, (std::vector<std::string>{"first", "self"}));
    calls.clear();
    loop.RunFrame();
    EXPECT_EQ(calls, (std::vector<std::string>{"first", "late"}));
}

TEST(FrameLoopTest, ConnectionsUnregisterWhenDestroyedAndOutliveTheLoopHarmlessly) {
    int runs = 0;
    auto loop = std::make_unique<FrameLoop>(engine::FramePacing::Unpaced);
    {
        FrameLoop::Connection scoped = loop->Register(FramePhase::Render, [&runs] { ++runs; });
        loop->RunFrame();
    }
    loop->RunFrame();
    EXPECT_EQ(runs, 1);

    FrameLoop::Connection survivor = loop->Register(FramePhase::Render, [&runs] { ++runs; });
    FrameLoop::Connection moved = std::move(survivor);
    EXPECT_FALSE(survivor.Connected());
    EXPECT_TRUE(moved.Connected());
    // Destroys the loop first on purpose: the Connection must notice that it is gone and must not
    // touch it when it is destroyed later.
    loop.reset();
    EXPECT_FALSE(moved.Connected());
}

TEST(FrameLoopTest, UnpacedFramesStepBothClocksBySixtiethsAndNumberTheTrace) {
    std::vector<std::string> lines;
    engine::Trace::OpenSink([&lines](const std::string& line) { lines.push_back(line); });
    const engine::LogHandler previous = engine::Log::SetHandler([](engine::LogLevel, std::string_view) {});
    FrameLoop loop(engine::FramePacing::Unpaced);
    FrameLoop::Connection logger =
        loop.Register(FramePhase::FrameworkUpdate, [] { engine::Log::Info("tick"); });
    loop.RunFrame();
    loop.RunFrame();
    loop.RunFrame();
    engine::Log::SetHandler(previous);
    // Closes the sink before the checks, because it holds a reference to the local list of lines.
    engine::Trace::Close();

    EXPECT_EQ(engine::Time::FrameCount(), 3u);
    EXPECT_DOUBLE_EQ(engine::Time::TimeSinceStart(), 3.0 / 60.0);
    EXPECT_DOUBLE_EQ(engine::Time::RealtimeSinceStartup(), 3.0 / 60.0);
    EXPECT_FLOAT_EQ(engine::Time::DeltaTime(), 1.0f / 60.0f);
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[2], R"({"frame":3,"kind":"log","level":"info","text":"tick"})");
}

TEST(FrameLoopTest, RunStopsAtTheFrameLimitOrWhenQuitIsRequested) {
    FrameLoop loop(engine::FramePacing::Unpaced);
    EXPECT_EQ(loop.Run(7), 7u);

    FrameLoop::Connection quitter = loop.Register(FramePhase::EndOfFrame, [&loop] {
        if (engine::Time::FrameCount() == 12) {
            loop.RequestQuit();
        }
    });
    // Run returns the frames of this call only: 7 were run before, so quitting in frame 12 gives
    // 12 - 7 = 5.
    EXPECT_EQ(loop.Run(), 5u);
    EXPECT_TRUE(loop.QuitRequested());
}

TEST(FrameLoopTest, PacedFramesWaitForTheTargetRate) {
    FrameLoop loop(engine::FramePacing::Paced);
    // At 100 frames per second a period is 10 ms, so six frames span at least 50 ms. Only the
    // lower bound is checked, as a busy machine may take longer.
    loop.SetTargetFrameRate(100);
    loop.Run(6);
    // Five frame periods must have passed between the first and the last frame.
    EXPECT_GE(engine::Time::UnscaledTime(), 0.05 - 1e-3);
}

}  // namespace
