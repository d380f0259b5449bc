// Holds the running timers and advances them once per frame in the frame loop's Timers phase.
#pragma once

#include <memory>
#include <vector>

#include "engine/frame_loop.h"

namespace zorvek {

class Timer;

class TimerManager {
  public:
    // The loop whose Timers phase updates the manager; the app sets it at start (null: whoever
    // drives frames calls Update). Applies to the current manager and to any made later.
    static void UseFrameLoop(engine::FrameLoop* loop);
    // The manager, made on first need.
    static TimerManager& Instance();
    // The manager if one has been made, else null.
    static TimerManager* Existing();
    // Drops the manager and every timer it holds (app shutdown, tests); never from a timer callback.
    static void Destroy();

    TimerManager(const TimerManager&) = delete;
    TimerManager& operator=(const TimerManager&) = delete;
    ~TimerManager();

    // Starts being updated in the next Update.
    void RegisterTimer(std::shared_ptr<Timer> timer);
    // Cancels every running timer, then forgets them and any waiting to start (not cancelled).
    void CancelAllTimers();
    void PauseAllTimers();
    void ResumeAllTimers();

    // One frame: take in the timers registered since the last one, step every running timer in
    // order, drop the done ones.
    void Update();

    std::size_t RunningCount() const { return _timers.size(); }

  private:
    TimerManager() = default;
    void Connect(engine::FrameLoop* loop);

    std::vector<std::shared_ptr<Timer>> _timers;
    std::vector<std::shared_ptr<Timer>> _timersToAdd;
    // Lists dropped while an update walks them, released when it is over.
    std::vector<std::vector<std::shared_ptr<Timer>>> m_Dropped;
    bool m_Updating = false;
    engine::FrameLoop::Connection m_FrameUpdate;
};

}  // namespace zorvek
