// The account commands: server time, login, record upload and record lookup.
#pragma once

#include "gameserver/clock.h"
#include "gameserver/command_processor.h"
#include "gameserver/player_store.h"

namespace gameserver {

class PlayerCommands {
  public:
    // Both must outlive every registered handler.
    PlayerCommands(PlayerStore& store, Clock clock);

    // Registers "time", "playerLogin", "uploadData" and "findData".
    void RegisterWith(CommandProcessor& processor);

    CommandResult Time(const RequestEnvelope& request) const;
    CommandResult Login(const RequestEnvelope& request) const;
    CommandResult Upload(const RequestEnvelope& request) const;
    CommandResult Find(const RequestEnvelope& request) const;

  private:
    PlayerStore& m_Store;
    Clock m_Clock;
};

}  // namespace gameserver
