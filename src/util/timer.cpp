/*
 * Measures a timer's run as world time minus a start time that can be moved. Register makes the
 * timer and queues it with TimerManager, whose frame update calls Update; that reports progress,
 * fires the completion callback and either restarts the run or marks it complete. While a timer is
 * paused, Update moves the start time along. A done timer ignores Cancel, Pause, Resume and
 * Update, and the manager drops it after walking the frame's timers.
 */
#include "util/timer.h"

#include "engine/time.h"
#include "util/timer_manager.h"

namespace zorvek {

bool Timer::Owner::IsGone() const {
    if (const auto* node = std::get_if<engine::Node::Ref>(&mHandle)) {
        return !node->IsAlive();
    }
    // The handle is weak, so it does not itself keep the owner alive.
    if (const auto* object = std::get_if<std::weak_ptr<const void>>(&mHandle)) {
        return object->expired();
    }
    return false;
}

Timer::Timer(float duration, Callback onComplete, UpdateCallback onUpdate, bool isLooped, bool usesRealTime,
             Owner autoDestroyOwner)
    : m_Duration(duration),
      m_IsLooped(isLooped),
      m_UsesRealTime(usesRealTime),
      _onComplete(std::move(onComplete)),
      _onUpdate(std::move(onUpdate)),
      _autoDestroyOwner(std::move(autoDestroyOwner)),
      _hasAutoDestroyOwner(_autoDestroyOwner.IsGiven()) {
    // Read in the body because m_UsesRealTime, which picks the clock, must be set first. With both
    // times equal, a pause before the first update is measured from the start.
    _startTime = GetWorldTime();
    _lastUpdateTime = _startTime;
}

std::shared_ptr<Timer> Timer::Register(float duration, Callback onComplete, UpdateCallback onUpdate,
                                       bool isLooped, bool useRealTime, Owner autoDestroyOwner) {
    auto timer = std::make_shared<Timer>(duration, std::move(onComplete), std::move(onUpdate), isLooped,
                                         useRealTime, std::move(autoDestroyOwner));
    TimerManager::Instance().RegisterTimer(timer);
    return timer;
}

void Timer::Cancel(const std::shared_ptr<Timer>& timer) {
    if (timer != nullptr) {
        timer->Cancel();
    }
}

void Timer::Pause(const std::shared_ptr<Timer>& timer) {
    if (timer != nullptr) {
        timer->Pause();
    }
}

void Timer::Resume(const std::shared_ptr<Timer>& timer) {
    if (timer != nullptr) {
        timer->Resume();
    }
}

void Timer::CancelAllRegisteredTimers() {
    // Existing() rather than Instance(), so that this call does not create a manager just to find
    // it has no timers.
    if (TimerManager* manager = TimerManager::Existing()) {
        manager->CancelAllTimers();
    }
}

void Timer::PauseAllRegisteredTimers() {
    if (TimerManager* manager = TimerManager::Existing()) {
        manager->PauseAllTimers();
    }
}

void Timer::ResumeAllRegisteredTimers() {
    if (TimerManager* manager = TimerManager::Existing()) {
        manager->ResumeAllTimers();
    }
}

void Timer::Cancel() {
    if (isDone()) {
        return;
    }
    // Read before the pause value is cleared, because for a paused timer the elapsed time can come
    // from that value.
    _timeElapsedBeforeCancel = GetTimeElapsed();
    _timeElapsedBeforePause.reset();
}

void Timer::Pause() {
    if (isPaused() || isDone()) {
        return;
    }
    _timeElapsedBeforePause = GetTimeElapsed();
}

void Timer::Resume() {
    if (!isPaused() || isDone()) {
        return;
    }
    // Clearing the mark is enough: Update has already moved _startTime on for the frames spent
    // paused.
    _timeElapsedBeforePause.reset();
}

float Timer::GetTimeElapsed() const {
    return GetTimeElapsedAt(GetWorldTime());
}

float Timer::GetTimeElapsedAt(double worldTime) const {
    if (m_IsCompleted || IsFireTimeReached(worldTime)) {
        return m_Duration;
    }
    if (_timeElapsedBeforeCancel) {
        return *_timeElapsedBeforeCancel;
    }
    if (_timeElapsedBeforePause) {
        return *_timeElapsedBeforePause;
    }
    return static_cast<float>(worldTime - _startTime);
}

float Timer::GetTimeRemaining() const {
    return m_Duration - GetTimeElapsed();
}

float Timer::GetRatioComplete() const {
    return GetTimeElapsed() / m_Duration;
}

float Timer::GetRatioRemaining() const {
    return GetTimeRemaining() / m_Duration;
}

double Timer::GetWorldTime() const {
    return m_UsesRealTime ? engine::Time::RealtimeSinceStartup() : engine::Time::TimeSinceStart();
}

void Timer::Update(double gameTime, double realTime) {
    if (isDone()) {
        return;
    }
    const double now = m_UsesRealTime ? realTime : gameTime;
    if (isPaused()) {
        // The paused span does not count toward the run.
        _startTime += now - _lastUpdateTime;
        // With the last update at 2.0 and this one at 2.5, a start of 0 becomes 0.5 and the
        // elapsed time stays 2.0. Without this line the next update would add the same span again.
        _lastUpdateTime = now;
        return;
    }
    _lastUpdateTime = now;
    // Progress is reported before completion, and on the firing frame it is exactly m_Duration,
    // without the overshoot.
    if (_onUpdate) {
        _onUpdate(GetTimeElapsedAt(now));
    }
    if (IsFireTimeReached(now)) {
        // Runs before the state changes, so inside the callback isCompleted() is still false for a
        // one-shot timer.
        if (_onComplete) {
            _onComplete();
        }
        if (m_IsLooped) {
            // The next run counts from this frame, not from the exact fire time: a 1 s loop due at
            // 1.0 but updated at 1.2 is next due at 2.2.
            _startTime = now;
        } else {
            m_IsCompleted = true;
        }
    }
}

}  // namespace zorvek
