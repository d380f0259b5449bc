/*
 * Passes subscriptions and events on to one event bus held in a file-wide pointer.
 * SetEventComponent has to run first: adding, removing and pushing fetch the bus through Bus,
 * which logs when there is none, and then skip their work. Push wraps its arguments in a
 * GMEventArgs for the bus to deliver.
 */
#include "events/gm_notification.h"

#include <memory>
#include <utility>

#include "engine/log.h"
#include "events/gm_event_args.h"

namespace zorvek {

namespace {

// Not owned: nothing here deletes it, so it must be reset before the component goes away.
framework::EventComponent* s_EventComponent = nullptr;

}  // namespace

void GMNotification::SetEventComponent(framework::EventComponent* component) {
    s_EventComponent = component;
}

framework::EventComponent* GMNotification::GetEventComponent() {
    return s_EventComponent;
}

framework::EventComponent* GMNotification::Bus(std::string_view operation) {
    if (s_EventComponent == nullptr) {
        engine::Log::Error("GMNotification.{0} has no event component to work on.", operation);
    }
    return s_EventComponent;
}

void GMNotification::AddNotification(int eventId, const framework::EventHandler& handler) {
    framework::EventComponent* bus = Bus("AddNotification");
    // Checked first, so adding the same handler twice leaves one subscription.
    if (bus != nullptr && !bus->Check(eventId, handler)) bus->Subscribe(eventId, handler);
}

void GMNotification::SubscribeNotification(int eventId, const framework::EventHandler& handler) {
    AddNotification(eventId, handler);
}

void GMNotification::RemoveNotification(int eventId, const framework::EventHandler& handler) {
    framework::EventComponent* bus = Bus("RemoveNotification");
    if (bus != nullptr && bus->Check(eventId, handler)) bus->Unsubscribe(eventId, handler);
}

void GMNotification::UnsubscribeNotification(int eventId, const framework::EventHandler& handler) {
    RemoveNotification(eventId, handler);
}

void GMNotification::Push(const void* sender, int eventId, std::string_view key, std::any userData) {
    framework::EventComponent* bus = Bus("Push");
    // Ownership of the new event moves to the bus.
    if (bus != nullptr) bus->Fire(sender, std::make_unique<GMEventArgs>(eventId, key, std::move(userData)));
}

}  // namespace zorvek
