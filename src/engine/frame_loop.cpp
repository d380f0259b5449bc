/*
 * Drives the game one frame at a time: the clocks advance, then the callbacks of each phase run in
 * turn. Callbacks live in a registry that the loop owns and that connections only watch through a
 * weak pointer, so a connection may outlive the loop. Removal during a phase only marks an entry
 * dead, and the entry is destroyed when the phase ends. The pacing chosen at construction decides
 * both the clock and whether the loop sleeps between frames.
 */
#include "engine/frame_loop.h"

#include <algorithm>
#include <chrono>
#include <thread>

#include "engine/manual_clock.h"
#include "engine/sequence_scheduler.h"
#include "engine/steady_clock.h"
#include "engine/time.h"
#include "engine/trace.h"

namespace engine {
namespace {

// The clocks and the trace's frame number start again at zero, so nothing a loop leaves behind
// is read as the next loop's time.
void RestartClocks(const Clock* source) {
    Time::Reset(source);
    Trace::SetFrame(Time::FrameCount());
}

}  // namespace

struct FrameLoop::Registry {
    struct Entry {
        std::uint64_t id = 0;
        Callback callback;
        bool alive = true;
    };
    // Entries are heap objects so that a callback stays put while the list grows under it.
    using Phase = std::vector<std::unique_ptr<Entry>>;

    std::array<Phase, kFramePhaseCount> phases;
    // Starts at 1 because a connection with id 0 holds nothing.
    std::uint64_t nextId = 1;
    bool running = false;
    bool hasDead = false;

    void Run(FramePhase phase) {
        Phase& entries = phases[static_cast<std::size_t>(phase)];
        running = true;
        // Counted before the first call, so an entry added to this phase by a callback waits for
        // the next frame instead of extending the loop.
        const std::size_t count = entries.size();
        for (std::size_t i = 0; i < count; ++i) {
            // Looked up by index each time: a callback that registers another may make the vector
            // reallocate, which moves the pointers but not the entries. An entry removed earlier
            // in the same phase is skipped.
            Entry* entry = entries[i].get();
            if (entry->alive) {
                entry->callback();
            }
        }
        running = false;
        Compact();
    }

    void Remove(FramePhase phase, std::uint64_t id) {
        for (const auto& entry : phases[static_cast<std::size_t>(phase)]) {
            if (entry->id == id) {
                entry->alive = false;
                hasDead = true;
                break;
            }
        }
        // A callback may be removed while it runs; it is destroyed once its phase is over.
        if (!running) {
            Compact();
        }
    }

    void Compact() {
        if (!hasDead) {
            return;
        }
        hasDead = false;
        // Sweeps every phase, as a callback may have removed entries of phases other than its own.
        for (Phase& entries : phases) {
            std::erase_if(entries, [](const std::unique_ptr<Entry>& entry) { return !entry->alive; });
        }
    }
};

FrameLoop::Connection::Connection(std::weak_ptr<Registry> registry, FramePhase phase, std::uint64_t id)
    : mRegistry(std::move(registry)), mPhase(phase), mId(id) {}

FrameLoop::Connection::Connection(Connection&& other) noexcept
    : mRegistry(std::move(other.mRegistry)), mPhase(other.mPhase), mId(other.mId) {
    // A moved-from integer keeps its value, so the id is cleared by hand; otherwise the source's
    // destructor would go on to unregister the callback.
    other.mId = 0;
}

FrameLoop::Connection& FrameLoop::Connection::operator=(Connection&& other) noexcept {
    if (this != &other) {
        // Gives up the callback held so far, which would otherwise stay registered with nothing
        // left to remove it.
        Disconnect();
        mRegistry = std::move(other.mRegistry);
        mPhase = other.mPhase;
        mId = other.mId;
        other.mId = 0;
    }
    return *this;
}

FrameLoop::Connection::~Connection() {
    Disconnect();
}

void FrameLoop::Connection::Disconnect() {
    if (mId == 0) {
        return;
    }
    if (std::shared_ptr<Registry> registry = mRegistry.lock()) {
        registry->Remove(mPhase, mId);
    }
    mRegistry.reset();
    mId = 0;
}

bool FrameLoop::Connection::Connected() const {
    return mId != 0 && !mRegistry.expired();
}

FrameLoop::FrameLoop(FramePacing pacing) : mPacing(pacing), mRegistry(std::make_shared<Registry>()) {
    if (pacing == FramePacing::Unpaced) {
        auto manual = std::make_unique<ManualClock>();
        // The plain pointer is kept for stepping, since Clock is what the owning pointer holds
        // from here on.
        mManualClock = manual.get();
        mClock = std::move(manual);
    } else {
        mClock = std::make_unique<SteadyClock>();
    }
    RestartClocks(mClock.get());
    // Registered before any caller can reach the loop, which is what puts these two first in their
    // phases.
    mResumeSequences = Register(FramePhase::Sequences, [] { SequenceScheduler::ResumeFrameWaits(); });
    mResumeEndOfFrame = Register(FramePhase::EndOfFrame, [] { SequenceScheduler::ResumeEndOfFrameWaits(); });
}

FrameLoop::~FrameLoop() {
    // The destructor's body runs before the members are destroyed, so Time is reset while mClock
    // still exists.
    RestartClocks(nullptr);
}

FrameLoop::Connection FrameLoop::Register(FramePhase phase, Callback callback) {
    auto entry = std::make_unique<Registry::Entry>();
    entry->id = mRegistry->nextId++;
    entry->callback = std::move(callback);
    const std::uint64_t id = entry->id;
    mRegistry->phases[static_cast<std::size_t>(phase)].push_back(std::move(entry));
    return Connection(mRegistry, phase, id);
}

void FrameLoop::RunFrame() {
    if (mManualClock != nullptr) {
        // Stepped before Time::BeginFrame, so that the frame begins on the new time.
        mManualClock->Step();
    }
    Time::BeginFrame();
    Trace::SetFrame(Time::FrameCount());
    for (std::size_t phase = 0; phase < kFramePhaseCount; ++phase) {
        mRegistry->Run(static_cast<FramePhase>(phase));
    }
}

std::uint64_t FrameLoop::Run(std::uint64_t frameLimit) {
    using Steady = std::chrono::steady_clock;
    std::uint64_t frames = 0;
    Steady::time_point frameStart = Steady::now();
    // Quit is looked at between frames only: a request made in a callback still lets the remaining
    // phases run. The flag is not cleared, so a later Run returns 0 at once.
    while (!mQuit && (frameLimit == 0 || frames < frameLimit)) {
        if (frames > 0 && mPacing == FramePacing::Paced) {
            const auto period = std::chrono::duration_cast<Steady::duration>(
                std::chrono::duration<double>(1.0 / static_cast<double>(mTargetFrameRate)));
            // Advanced from the planned start rather than from now, so small delays do not add up.
            // At 60 frames per second the period is about 16.7 ms: after a 20 ms frame the next
            // starts at once and the one after is still due at 33.3 ms, while a 40 ms frame
            // restarts the schedule.
            frameStart += period;
            const Steady::time_point now = Steady::now();
            if (frameStart + period < now) {
                // More than a frame behind: start afresh instead of rushing to catch up.
                frameStart = now;
            } else {
                std::this_thread::sleep_until(frameStart);
            }
        }
        RunFrame();
        ++frames;
    }
    return frames;
}

void FrameLoop::SetTargetFrameRate(int framesPerSecond) {
    // Keeps the division for the period in Run away from zero and negative rates.
    mTargetFrameRate = std::max(1, framesPerSecond);
}

}  // namespace engine
