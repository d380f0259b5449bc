// Base of the shared template's game modes, run by the main procedure.
#pragma once

#include "framework/event/game_event_args.h"
#include "startup/game_mode.h"

namespace zorvek {

// Every operation does nothing unless a mode overrides it, except that a failed entity show is
// logged.
class GameBase {
  public:
    GameBase() = default;
    GameBase(const GameBase&) = delete;
    GameBase& operator=(const GameBase&) = delete;
    virtual ~GameBase() = default;

    virtual zorvek::GameMode GameMode() const = 0;
    virtual void Initialize() {}
    virtual void Shutdown(bool /*isShutdown*/) {}
    virtual void Update(float /*elapseSeconds*/, float /*realElapseSeconds*/) {}
    virtual void OnShowEntitySuccess(const void* /*sender*/, const framework::GameEventArgs& /*e*/) {}
    // Logs the warning "Show entity failure with error message '{0}'." for an entity-show failure.
    virtual void OnShowEntityFailure(const void* sender, const framework::GameEventArgs& e);
    virtual void OnGameOver(const void* /*sender*/, const framework::GameEventArgs& /*e*/) {}

    bool InGame = false;
};

}  // namespace zorvek
