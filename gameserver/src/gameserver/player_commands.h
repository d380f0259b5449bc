// The account commands: server time, login, record upload and record lookup.
#pragma once

#include "gameserver/clock.h"
#include "gameserver/command_processor.h"
#include "gameserver/player_store.h"
#include "gameserver/rate_limiter.h"

namespace gameserver {

class PlayerCommands {
  public:
    static constexpr int kDefaultNewPlayersPerMinute = 1000;

    // The store must outlive every registered handler. Logins that would create a player beyond
    // `newPlayersPerMinute` (0: no limit) are refused with 112.
    PlayerCommands(PlayerStore& store, Clock clock, int newPlayersPerMinute = kDefaultNewPlayersPerMinute);

    // Registers "time", "playerLogin", "uploadData" and "findData".
    void RegisterWith(CommandProcessor& processor);

    CommandResult Time(const RequestEnvelope& request) const;
    CommandResult Login(const RequestEnvelope& request) const;
    CommandResult Upload(const RequestEnvelope& request) const;
    CommandResult Find(const RequestEnvelope& request) const;

  private:
    PlayerStore& m_Store;
    Clock m_Clock;
    mutable RateLimiter m_NewPlayers;  // thread-safe
};

}  // namespace gameserver
