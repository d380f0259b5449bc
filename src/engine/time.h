// The engine's clocks: game time (scaled, pausable) and real time, sampled once per frame.
#pragma once

#include <cstdint>

namespace engine {

class Clock;

class Time {
  public:
    // Game seconds since the previous frame: real delta x time scale, 0 while paused.
    static float DeltaTime();
    // Real seconds since the previous frame, whatever the scale or pause.
    static float UnscaledDeltaTime();
    // Game seconds accumulated up to this frame (sum of DeltaTime).
    static double TimeSinceStart();
    // Real seconds accumulated up to this frame (sum of UnscaledDeltaTime).
    static double UnscaledTime();
    // Real seconds since the clocks were reset, read from the clock at each call.
    static double RealtimeSinceStartup();
    // Frames begun since the reset; 0 before the first frame.
    static std::uint64_t FrameCount();

    static float TimeScale();
    static void SetTimeScale(float scale);
    static bool Paused();
    static void SetPaused(bool paused);

    // Restarts every clock at zero on the given real-time source (a built-in steady clock
    // when null). The source must outlive its use; the frame loop resets to null when it ends.
    static void Reset(const Clock* source);
    // Starts a frame: one read of the source, deltas and totals advanced, frame count + 1.
    static void BeginFrame();
};

}  // namespace engine
