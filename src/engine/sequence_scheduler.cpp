/*
 * Keeps started coroutines in a table of reusable slots and resumes their waits from two queues,
 * one per phase of the frame loop. Launch puts a root in a slot and runs its first step; a wait
 * begun there comes back through AddFrameWait or AddEndOfFrameWait, and the matching pass runs the
 * next step, until the root is done or stopped. Ending a sequence changes its slot's generation,
 * so old handles and queued waits go stale without being searched for. The state is shared and has
 * no lock.
 */
#include "engine/sequence_scheduler.h"

#include <vector>

#include "engine/log.h"
#include "engine/time.h"

namespace engine {
namespace {

// Time waits count as reached within a microsecond, so that e.g. 3 frames of 1/60 s
// satisfy a wait of 0.05 s despite float rounding of the wait's length.
constexpr double kTimeTolerance = 1e-6;

struct Slot {
    Sequence::Handle root;
    const SequenceRunner* owner = nullptr;
    // Only counts up, so a reused slot does not answer to the handle of its previous sequence.
    std::uint32_t generation = 0;
    bool executing = false;
    bool stopRequested = false;
};

struct Wait {
    std::coroutine_handle<> waiting;
    SequenceHandle root;
    SequenceScheduler::WaitKind kind = SequenceScheduler::WaitKind::NextFrame;
    std::uint64_t frame = 0;
    double until = 0.0;
    // Not owned: WaitUntil passes the address of its own member, so that object must outlive the
    // wait.
    const std::function<bool()>* predicate = nullptr;
};

struct SchedulerState {
    std::vector<Slot> slots;
    std::vector<std::uint32_t> freeSlots;
    std::vector<Wait> frameWaits;
    std::vector<Wait> endOfFrameWaits;
    // Buffers reused by the resume passes.
    std::vector<Wait> processing;
    std::vector<Wait> kept;
};

SchedulerState& State() {
    static SchedulerState state;
    return state;
}

// A default handle fails the size check, as kNoSlot is beyond the table; a stale one fails on the
// generation.
bool Alive(const SchedulerState& state, SequenceHandle handle) {
    return handle.mSlot < state.slots.size() && state.slots[handle.mSlot].generation == handle.mGeneration &&
           state.slots[handle.mSlot].root;
}

// Frees the slot first and destroys the frame last: destructors inside the frame may start
// or stop other sequences.
void Release(std::uint32_t slotIndex) {
    SchedulerState& state = State();
    Slot& slot = state.slots[slotIndex];
    const Sequence::Handle root = slot.root;
    slot.root = {};
    slot.owner = nullptr;
    slot.executing = false;
    slot.stopRequested = false;
    ++slot.generation;
    state.freeSlots.push_back(slotIndex);
    // The promise lives in the frame, so the error is read before destroy. A sequence stopped
    // midway is not done and skips this.
    if (root.done() && root.promise().mError) {
        try {
            std::rethrow_exception(root.promise().mError);
        } catch (const std::exception& error) {
            Log::Error("A timed sequence ended with an exception: {0}", error.what());
        } catch (...) {
            Log::Error("A timed sequence ended with an exception: {0}", "unknown");
        }
    }
    root.destroy();
}

// After a step: the frame goes when the sequence has ended or was stopped while it ran.
void Settle(std::uint32_t slotIndex) {
    Slot& slot = State().slots[slotIndex];
    slot.executing = false;
    if (slot.stopRequested || slot.root.done()) {
        Release(slotIndex);
    }
}

// While executing is set, a Stop from inside the step is left to Settle, since a running coroutine
// must not be destroyed. The slot is looked up again afterwards because the step may launch
// sequences and make the vector move its slots.
void RunStep(std::uint32_t slotIndex, std::coroutine_handle<> waiting) {
    State().slots[slotIndex].executing = true;
    waiting.resume();
    Settle(slotIndex);
}

// Asks a WaitUntil predicate; the slot counts as running meanwhile, so a predicate that
// stops its own sequence does not destroy itself. False when the sequence is gone after.
bool AskPredicate(const Wait& wait, bool& ready) {
    State().slots[wait.root.mSlot].executing = true;
    ready = (*wait.predicate)();
    // Read before Settle, which may release the slot and clear the flag.
    const bool stopped = State().slots[wait.root.mSlot].stopRequested;
    Settle(wait.root.mSlot);
    return !stopped;
}

bool TimeReached(double now, double until) {
    return now + kTimeTolerance >= until;
}

}  // namespace

void SequenceScheduler::AddFrameWait(std::coroutine_handle<> waiting, SequenceHandle root, WaitKind kind,
                                     double until, const std::function<bool()>* predicate) {
    SchedulerState& state = State();
    // A sequence stopped during its current step already has a new generation, so the wait it
    // suspends on is dropped here and Settle destroys the frame.
    if (!Alive(state, root)) {
        return;
    }
    state.frameWaits.push_back(Wait{waiting, root, kind, Time::FrameCount(), until, predicate});
}

void SequenceScheduler::AddEndOfFrameWait(std::coroutine_handle<> waiting, SequenceHandle root) {
    SchedulerState& state = State();
    if (!Alive(state, root)) {
        return;
    }
    state.endOfFrameWaits.push_back(
        Wait{waiting, root, WaitKind::NextFrame, Time::FrameCount(), 0.0, nullptr});
}

void SequenceScheduler::ResumeFrameWaits() {
    SchedulerState& state = State();
    // Waits registered during the pass go into the now empty frameWaits, so processing neither
    // grows nor moves under the loop.
    std::swap(state.processing, state.frameWaits);
    state.kept.clear();
    const std::uint64_t frame = Time::FrameCount();
    const double gameTime = Time::TimeSinceStart();
    const double realTime = Time::UnscaledTime();
    for (std::size_t i = 0; i < state.processing.size(); ++i) {
        const Wait wait = state.processing[i];
        if (!Alive(state, wait.root)) {
            continue;
        }
        // A wait begun in frame 10 first qualifies in frame 11, even with WaitSeconds{0}, whose
        // time is reached at once.
        bool ready = wait.frame < frame;
        if (ready) {
            switch (wait.kind) {
                case WaitKind::NextFrame:
                    break;
                case WaitKind::GameTime:
                    ready = TimeReached(gameTime, wait.until);
                    break;
                case WaitKind::RealTime:
                    ready = TimeReached(realTime, wait.until);
                    break;
                case WaitKind::Until:
                    // The predicate stopped its own sequence, whose frame is now destroyed: the
                    // wait must be neither resumed nor kept.
                    if (!AskPredicate(wait, ready)) {
                        continue;
                    }
                    break;
            }
        }
        if (ready) {
            RunStep(wait.root.mSlot, wait.waiting);
        } else {
            state.kept.push_back(wait);
        }
    }
    state.processing.clear();
    // Older waits stay ahead of the ones registered during this pass.
    state.kept.insert(state.kept.end(), state.frameWaits.begin(), state.frameWaits.end());
    std::swap(state.frameWaits, state.kept);
}

void SequenceScheduler::ResumeEndOfFrameWaits() {
    SchedulerState& state = State();
    // No frame check is needed here: a wait begun during this pass lands in the other list and is
    // seen by the next pass.
    std::swap(state.processing, state.endOfFrameWaits);
    for (std::size_t i = 0; i < state.processing.size(); ++i) {
        const Wait wait = state.processing[i];
        if (Alive(state, wait.root)) {
            RunStep(wait.root.mSlot, wait.waiting);
        }
    }
    state.processing.clear();
}

SequenceHandle SequenceScheduler::Launch(Sequence::Handle root, const SequenceRunner* owner) {
    SchedulerState& state = State();
    std::uint32_t slotIndex = 0;
    if (state.freeSlots.empty()) {
        slotIndex = static_cast<std::uint32_t>(state.slots.size());
        state.slots.emplace_back();
    } else {
        slotIndex = state.freeSlots.back();
        state.freeSlots.pop_back();
    }
    Slot& slot = state.slots[slotIndex];
    slot.root = root;
    slot.owner = owner;
    // Copied out before the first step, which may end the sequence or move the slots; slot must
    // not be used after RunStep.
    const SequenceHandle handle{slotIndex, slot.generation};
    // Has to be set before the first step, because waits read the promise to learn which sequence
    // they belong to.
    root.promise().mRoot = handle;
    RunStep(slotIndex, root);
    return handle;
}

void SequenceScheduler::Stop(SequenceHandle handle) {
    SchedulerState& state = State();
    if (!Alive(state, handle)) {
        return;
    }
    Slot& slot = state.slots[handle.mSlot];
    // The handle goes dead at once while root stays set until Settle releases the slot. Generation
    // 4 becomes 5 here and 6 in Release. Clearing the owner means the runner is no longer referred
    // to and may be destroyed before the step finishes.
    if (slot.executing) {
        slot.stopRequested = true;
        slot.owner = nullptr;
        ++slot.generation;
        return;
    }
    Release(handle.mSlot);
}

void SequenceScheduler::StopOwnedBy(const SequenceRunner* owner) {
    SchedulerState& state = State();
    // The size and the slot are read anew in each round, since destroying a frame can start
    // sequences and grow the table.
    for (std::uint32_t i = 0; i < state.slots.size(); ++i) {
        const Slot& slot = state.slots[i];
        if (slot.root && slot.owner == owner) {
            Stop(SequenceHandle{i, slot.generation});
        }
    }
}

bool SequenceScheduler::IsRunning(SequenceHandle handle) {
    const SchedulerState& state = State();
    return Alive(state, handle) && !state.slots[handle.mSlot].stopRequested;
}

bool SequenceScheduler::IsOwnedBy(SequenceHandle handle, const SequenceRunner* owner) {
    return IsRunning(handle) && State().slots[handle.mSlot].owner == owner;
}

std::size_t SequenceScheduler::CountOwnedBy(const SequenceRunner* owner) {
    std::size_t count = 0;
    for (const Slot& slot : State().slots) {
        if (slot.root && !slot.stopRequested && slot.owner == owner) {
            ++count;
        }
    }
    return count;
}

}  // namespace engine
