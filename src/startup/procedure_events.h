// Helpers of the procedures' bus handlers: typed records, requester checks, (un)subscription.
#pragma once

#include <any>

#include "framework/event/event_component.h"
#include "framework/event/event_handler.h"
#include "framework/event/game_event_args.h"

namespace zorvek {

// The record as Args when its id is Args's; null otherwise.
template <typename Args>
const Args* EventArgsAs(const framework::GameEventArgs& e) {
    return e.Id() == Args::EventId ? static_cast<const Args*>(&e) : nullptr;
}

// Whether a request's user data names `requester` (requesters pass themselves as a pointer).
template <typename Requester>
bool IsUserDataOf(const std::any& userData, const Requester* requester) {
    const auto* held = std::any_cast<Requester*>(&userData);
    return held != nullptr && *held == requester;
}

// Subscribes `handler` to `eventId`, or unsubscribes it; nothing without a bus.
inline void SetSubscribed(framework::EventComponent* events, int eventId,
                          const framework::EventHandler& handler, bool subscribe) {
    if (events == nullptr) return;
    if (subscribe) {
        events->Subscribe(eventId, handler);
    } else {
        events->Unsubscribe(eventId, handler);
    }
}

}  // namespace zorvek
