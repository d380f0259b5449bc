// Timers that end with the object that made them.
#pragma once

#include <memory>

#include "util/timer.h"

namespace zorvek {

class TimerExtensions {
  public:
    TimerExtensions() = delete;

    // Timer::Register with owner as the auto-destroy owner: once the owner is gone the timer is
    // dropped without completing.
    static std::shared_ptr<Timer> AttachTimer(Timer::Owner owner, float duration, Timer::Callback onComplete,
                                              Timer::UpdateCallback onUpdate = {}, bool isLooped = false,
                                              bool useRealTime = false);
};

}  // namespace zorvek
