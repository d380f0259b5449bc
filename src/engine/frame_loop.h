// The one-thread frame loop: fixed phases per frame, callbacks registered per phase, pacing.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace engine {

class Clock;
class ManualClock;

// The phases of one frame, in the order they run.
enum class FramePhase : std::uint8_t {
    PollInput,
    DispatchInput,
    FrameworkUpdate,
    Timers,
    Sequences,
    Tweens,
    Render,
    EndOfFrame,
};
inline constexpr std::size_t kFramePhaseCount = 8;

enum class FramePacing {
    Paced,    // real time; sleeps so that frames start at the target rate
    Unpaced,  // manual time; every frame steps the clocks by exactly 1/60 s, no sleeping
};

class FrameLoop {
  public:
    using Callback = std::function<void()>;

  private:
    struct Registry;

  public:
    // Keeps a callback registered; unregisters it when destroyed or disconnected. Harmless
    // after the loop itself is gone.
    class Connection {
      public:
        Connection() = default;
        Connection(Connection&& other) noexcept;
        Connection& operator=(Connection&& other) noexcept;
        Connection(const Connection&) = delete;
        Connection& operator=(const Connection&) = delete;
        ~Connection();

        void Disconnect();
        bool Connected() const;

      private:
        friend class FrameLoop;
        Connection(std::weak_ptr<Registry> registry, FramePhase phase, std::uint64_t id);

        std::weak_ptr<Registry> mRegistry;
        FramePhase mPhase = FramePhase::PollInput;
        std::uint64_t mId = 0;
    };

    // Resets engine::Time onto this loop's clock. Timed sequences are resumed in the
    // Sequences and EndOfFrame phases, ahead of every registered callback of those phases.
    explicit FrameLoop(FramePacing pacing = FramePacing::Paced);
    ~FrameLoop();
    FrameLoop(const FrameLoop&) = delete;
    FrameLoop& operator=(const FrameLoop&) = delete;

    // Callbacks of one phase run in registration order; one registered while its phase runs
    // first runs in the next frame.
    [[nodiscard]] Connection Register(FramePhase phase, Callback callback);

    // One frame: clocks advanced, trace frame set, every phase run.
    void RunFrame();
    // Runs frames until quit is requested or `frameLimit` frames have run (0: no limit);
    // returns the number of frames run.
    std::uint64_t Run(std::uint64_t frameLimit = 0);

    void RequestQuit() { mQuit = true; }
    bool QuitRequested() const { return mQuit; }

    // Frames per second aimed at in paced mode (60 unless changed; values below 1 count as 1).
    void SetTargetFrameRate(int framesPerSecond);
    int TargetFrameRate() const { return mTargetFrameRate; }
    FramePacing Pacing() const { return mPacing; }

  private:
    FramePacing mPacing = FramePacing::Paced;
    std::unique_ptr<Clock> mClock;
    ManualClock* mManualClock = nullptr;
    std::shared_ptr<Registry> mRegistry;
    int mTargetFrameRate = 60;
    bool mQuit = false;
    Connection mResumeSequences;
    Connection mResumeEndOfFrame;
};

}  // namespace engine
