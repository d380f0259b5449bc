// The cash commands: bonus grants, their doubling, withdrawals and the withdrawal log.
#pragma once

#include "gameserver/clock.h"
#include "gameserver/command_processor.h"
#include "gameserver/grant_rules.h"
#include "gameserver/player_store.h"
#include "gameserver/random_source.h"

namespace gameserver {

class CashCommands {
  public:
    // The store must outlive every registered handler.
    CashCommands(PlayerStore& store, Clock clock, GrantRules rules, RandomSource random);

    // Registers "addCash", "doubleCash", "outCash" and "getCash".
    void RegisterWith(CommandProcessor& processor);

    CommandResult AddCash(const RequestEnvelope& request) const;
    CommandResult DoubleCash(const RequestEnvelope& request) const;
    CommandResult OutCash(const RequestEnvelope& request) const;
    CommandResult GetCash(const RequestEnvelope& request) const;

  private:
    PlayerStore& m_Store;
    Clock m_Clock;
    GrantRules m_Rules;
    RandomSource m_Random;
};

}  // namespace gameserver
