// Base of every record delivered by the event bus: an event id and a way to clear it for reuse.
#pragma once

namespace framework {

class GameEventArgs {
  public:
    GameEventArgs() = default;
    GameEventArgs(const GameEventArgs&) = default;
    GameEventArgs& operator=(const GameEventArgs&) = default;
    virtual ~GameEventArgs() = default;

    // Handlers subscribed to this id receive the record.
    virtual int Id() const = 0;
    // Resets the record before the bus reuses or drops it.
    virtual void Clear() = 0;
};

}  // namespace framework
