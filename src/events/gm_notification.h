// The game's one way to subscribe to, unsubscribe from and fire its notifications on the bus.
#pragma once

#include <any>
#include <string_view>

#include "framework/event/event_component.h"
#include "framework/event/event_handler.h"

namespace zorvek {

// Works on the bus registered with SetEventComponent (the game entry registers its Event module
// at start; tests register their own). Without a bus every call logs an error and does nothing.
class GMNotification {
  public:
    static void SetEventComponent(framework::EventComponent* component);
    static framework::EventComponent* GetEventComponent();

    // Subscribes `handler` to `eventId` unless it already is.
    static void AddNotification(int eventId, const framework::EventHandler& handler);
    static void SubscribeNotification(int eventId, const framework::EventHandler& handler);
    // Unsubscribes `handler` from `eventId` if it is subscribed.
    static void RemoveNotification(int eventId, const framework::EventHandler& handler);
    static void UnsubscribeNotification(int eventId, const framework::EventHandler& handler);

    // Fires a new GMEventArgs(eventId, key, userData) from `sender`; handlers get it at the bus's
    // next update, never inside this call.
    static void Push(const void* sender, int eventId, std::string_view key, std::any userData = {});

  private:
    static framework::EventComponent* Bus(std::string_view operation);
};

}  // namespace zorvek
