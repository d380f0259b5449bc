// The game's own event record: an event id, a key telling events of one id apart, and a payload.
#pragma once

#include <any>
#include <string>
#include <string_view>
#include <utility>

#include "framework/event/game_event_args.h"

namespace zorvek {

class GMEventArgs : public framework::GameEventArgs {
  public:
    // Only the key; the id stays 0 and there is no payload.
    explicit GMEventArgs(std::string_view eventType) : EventType(eventType) {}
    GMEventArgs(int eventId, std::string_view eventType, std::any userData)
        : m_eventId(eventId), UserData(std::move(userData)), EventType(eventType) {}

    // Does nothing: the fields keep their values.
    void Clear() override {}
    int Id() const override { return m_eventId; }

    static int GetEventId(int id) { return id; }

    int m_eventId = 0;
    // Payload; empty for the refresh events.
    std::any UserData;
    // The key, e.g. "LoginFinish"; "" for the refresh events.
    std::string EventType;
};

}  // namespace zorvek
