// Resumes waiting timed sequences in the frame loop and owns the frames of started ones.
// Main thread only. Runners and waits use it; the frame loop drives it.
#pragma once

#include <coroutine>
#include <cstdint>
#include <functional>

#include "engine/sequence.h"
#include "engine/sequence_handle.h"

namespace engine {

class SequenceRunner;

class SequenceScheduler {
  public:
    enum class WaitKind : std::uint8_t { NextFrame, GameTime, RealTime, Until };

    // Registers a suspended coroutine to be resumed in a later Sequences phase: the next one
    // for NextFrame, else the first whose game / real time has reached `until` or whose
    // predicate holds (asked once per phase). Never in the frame the wait began.
    static void AddFrameWait(std::coroutine_handle<> waiting, SequenceHandle root, WaitKind kind,
                             double until, const std::function<bool()>* predicate);
    // Registers a suspended coroutine for the next EndOfFrame phase (this frame's, when
    // registered before it runs).
    static void AddEndOfFrameWait(std::coroutine_handle<> waiting, SequenceHandle root);

    static void ResumeFrameWaits();
    static void ResumeEndOfFrameWaits();

    // Takes the frame of a sequence, runs its first step and returns its handle.
    static SequenceHandle Launch(Sequence::Handle root, const SequenceRunner* owner);
    // Ends a started sequence: its frame is destroyed now, or, when it is the one running,
    // as soon as it next suspends; it is never resumed again.
    static void Stop(SequenceHandle handle);
    static void StopOwnedBy(const SequenceRunner* owner);
    static bool IsRunning(SequenceHandle handle);
    static bool IsOwnedBy(SequenceHandle handle, const SequenceRunner* owner);
    static std::size_t CountOwnedBy(const SequenceRunner* owner);
};

}  // namespace engine
