// One-shot and looping frame-driven timers on game time or real time, optionally tied to an owner.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <type_traits>
#include <variant>

#include "engine/components/component.h"
#include "engine/node.h"

namespace zorvek {

class TimerManager;

// A timer is advanced by the TimerManager once per frame, from the frame after it was
// registered. World time is engine::Time::RealtimeSinceStartup() for real-time timers and
// engine::Time::TimeSinceStart() (scaled, stops while paused) otherwise. Main thread only.
class Timer {
  public:
    // Whose end ends the timer: a node (or a component, by its node) or any shared object.
    class Owner {
      public:
        // No owner; a null node or pointer means no owner as well.
        Owner() = default;
        Owner(const engine::Node* node) {
            if (node != nullptr) {
                mHandle = engine::Node::Ref(node);
            }
        }
        Owner(const engine::Component& component) : Owner(&component.GetNode()) {}
        template <typename T>
        Owner(const std::weak_ptr<T>& object) : mHandle(std::weak_ptr<const void>(object)) {}
        template <typename T>
        Owner(const std::shared_ptr<T>& object) {
            if (object != nullptr) {
                mHandle = std::weak_ptr<const void>(object);
            }
        }

        bool IsGiven() const { return !std::holds_alternative<std::monostate>(mHandle); }
        // Given, and gone since.
        bool IsGone() const;

      private:
        std::variant<std::monostate, engine::Node::Ref, std::weak_ptr<const void>> mHandle;
    };

    using Callback = std::function<void()>;
    using UpdateCallback = std::function<void(float elapsed)>;

    // Creates the timer (its run starts at the world time now) and hands it to the manager,
    // which is created on first need.
    static std::shared_ptr<Timer> Register(float duration, Callback onComplete, UpdateCallback onUpdate = {},
                                           bool isLooped = false, bool useRealTime = false,
                                           Owner autoDestroyOwner = {});

    static void Cancel(const std::shared_ptr<Timer>& timer);
    static void Pause(const std::shared_ptr<Timer>& timer);
    static void Resume(const std::shared_ptr<Timer>& timer);
    // On every running timer of the manager, if there is one.
    static void CancelAllRegisteredTimers();
    static void PauseAllRegisteredTimers();
    static void ResumeAllRegisteredTimers();

    // Keeps the elapsed time as it is now; done timers ignore it.
    void Cancel();
    void Pause();
    void Resume();

    float duration() const { return m_Duration; }
    bool isLooped() const { return m_IsLooped; }
    bool isCompleted() const { return m_IsCompleted; }
    bool usesRealTime() const { return m_UsesRealTime; }
    bool isPaused() const { return _timeElapsedBeforePause.has_value(); }
    bool isCancelled() const { return _timeElapsedBeforeCancel.has_value(); }
    bool isOwnerDestroyed() const { return _hasAutoDestroyOwner && _autoDestroyOwner.IsGone(); }
    bool isDone() const { return isCompleted() || isCancelled() || isOwnerDestroyed(); }

    float GetTimeElapsed() const;
    float GetTimeRemaining() const;
    float GetRatioComplete() const;
    float GetRatioRemaining() const;

    // Use Register; public so that the manager's shared pointers can make it.
    Timer(float duration, Callback onComplete, UpdateCallback onUpdate, bool isLooped, bool usesRealTime,
          Owner autoDestroyOwner);

  private:
    friend class TimerManager;

    // One step, run by the manager with the frame's game and real time.
    void Update(double gameTime, double realTime);
    double GetWorldTime() const;
    float GetTimeElapsedAt(double worldTime) const;
    // The fire time is reached a hair early, so that a float duration such as 1/60 s (stored a
    // little above the true period) still fires on every frame of that period.
    bool IsFireTimeReached(double worldTime) const {
        return worldTime + kFireTolerance >= _startTime + static_cast<double>(m_Duration);
    }

    static constexpr double kFireTolerance = 1e-6;

    float m_Duration = 0.0f;
    bool m_IsLooped = false;
    bool m_IsCompleted = false;
    bool m_UsesRealTime = false;
    Callback _onComplete;
    UpdateCallback _onUpdate;
    double _startTime = 0.0;
    double _lastUpdateTime = 0.0;
    std::optional<float> _timeElapsedBeforeCancel;
    std::optional<float> _timeElapsedBeforePause;
    Owner _autoDestroyOwner;
    bool _hasAutoDestroyOwner = false;
};

}  // namespace zorvek
