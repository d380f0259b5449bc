/*
 * Hands its arguments to Timer::Register with the owner first and required; the timer checks the
 * owner itself, so the caller need not cancel it when the owner goes.
 */
#include "util/timer_extensions.h"

namespace zorvek {

std::shared_ptr<Timer> TimerExtensions::AttachTimer(Timer::Owner owner, float duration,
                                                    Timer::Callback onComplete,
                                                    Timer::UpdateCallback onUpdate, bool isLooped,
                                                    bool useRealTime) {
    return Timer::Register(duration, std::move(onComplete), std::move(onUpdate), isLooped, useRealTime,
                           std::move(owner));
}

}  // namespace zorvek
