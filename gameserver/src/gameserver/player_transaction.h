// The reads and writes of players and the ledger that one store transaction may make.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

#include "gameserver/ledger_entry.h"
#include "gameserver/player_row.h"
#include "gameserver/player_statements.h"

namespace gameserver {

// Only PlayerStore makes one, inside BEGIN ... COMMIT; every method throws StorageError on failure.
class PlayerTransaction {
  public:
    explicit PlayerTransaction(PlayerStatements& statements) : m_Statements(statements) {}

    std::optional<PlayerRow> FindPlayer(std::string_view playerId);
    std::optional<PlayerRow> FindPlayerByDevice(std::string_view deviceId);
    void InsertPlayer(const PlayerRow& player);
    void SaveProgress(std::string_view playerId, std::int64_t level, std::int64_t score,
                      std::int64_t guideStep);
    void SaveProfile(std::string_view playerId, std::string_view nickName, std::string_view iconUrl,
                     std::string_view openId);
    void SaveLastLogin(std::string_view playerId, std::int64_t at);

    // The one way money moves: the balance, the total of credits and the withdrawal count change
    // together with a ledger row. A debit counts as one withdrawal.
    BalanceChange ApplyBalanceChange(const LedgerEntry& entry);
    // Sum of the player's credits recorded at or after `since`.
    std::int64_t CreditsSince(std::string_view playerId, std::int64_t since);

  private:
    std::optional<PlayerRow> FindOne(SqliteStatement& statement, std::string_view key);

    PlayerStatements& m_Statements;
};

}  // namespace gameserver
