// What a timed sequence can wait for: co_await NextFrame{}, WaitSeconds{t}, WaitRealtime{t},
// EndOfFrame{}, WaitUntil{predicate}. Waits may be shared objects (awaited as const).
#pragma once

#include <functional>

#include "engine/sequence.h"
#include "engine/sequence_scheduler.h"
#include "engine/time.h"

namespace engine {

// Resumes in the next frame's Sequences phase.
struct NextFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Sequence::Handle waiting) const {
        SequenceScheduler::AddFrameWait(waiting, waiting.promise().mRoot,
                                        SequenceScheduler::WaitKind::NextFrame, 0.0, nullptr);
    }
    void await_resume() const noexcept {}
};

// Resumes in the first later Sequences phase at which `mSeconds` of game time have passed.
struct WaitSeconds {
    float mSeconds = 0.0f;

    bool await_ready() const noexcept { return false; }
    void await_suspend(Sequence::Handle waiting) const {
        SequenceScheduler::AddFrameWait(waiting, waiting.promise().mRoot,
                                        SequenceScheduler::WaitKind::GameTime,
                                        Time::TimeSinceStart() + static_cast<double>(mSeconds), nullptr);
    }
    void await_resume() const noexcept {}
};

// The same on real time: unaffected by the time scale and by pausing.
struct WaitRealtime {
    float mSeconds = 0.0f;

    bool await_ready() const noexcept { return false; }
    void await_suspend(Sequence::Handle waiting) const {
        SequenceScheduler::AddFrameWait(waiting, waiting.promise().mRoot,
                                        SequenceScheduler::WaitKind::RealTime,
                                        Time::UnscaledTime() + static_cast<double>(mSeconds), nullptr);
    }
    void await_resume() const noexcept {}
};

// Resumes in the EndOfFrame phase of this frame (of the next one when awaited during it).
struct EndOfFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Sequence::Handle waiting) const {
        SequenceScheduler::AddEndOfFrameWait(waiting, waiting.promise().mRoot);
    }
    void await_resume() const noexcept {}
};

// Asks the predicate once per frame, from the next frame's Sequences phase on, and resumes
// there when it holds.
struct WaitUntil {
    std::function<bool()> mPredicate;

    bool await_ready() const noexcept { return false; }
    void await_suspend(Sequence::Handle waiting) const {
        SequenceScheduler::AddFrameWait(waiting, waiting.promise().mRoot, SequenceScheduler::WaitKind::Until,
                                        0.0, &mPredicate);
    }
    void await_resume() const noexcept {}
};

}  // namespace engine
