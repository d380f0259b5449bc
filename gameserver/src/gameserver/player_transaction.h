// The reads and writes of players, the ledger, grants and withdrawals that one store transaction may make.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include "gameserver/grant_row.h"
#include "gameserver/ledger_entry.h"
#include "gameserver/player_row.h"
#include "gameserver/player_statements.h"
#include "gameserver/withdrawal_row.h"

namespace gameserver {

// Only a PlayerStore makes one, inside its transaction; every method throws StorageError on failure.
// The reads of one player, of a device's player and of one withdrawal lock that row on PostgreSQL
// until the transaction ends, so read them before deciding anything on them.
class PlayerTransaction {
  public:
    explicit PlayerTransaction(PlayerStatements& statements) : m_Statements(statements) {}

    std::optional<PlayerRow> FindPlayer(std::string_view playerId);
    std::optional<PlayerRow> FindPlayerByDevice(std::string_view deviceId);
    // The player bound to a non-empty open id.
    std::optional<PlayerRow> FindPlayerByOpenId(std::string_view openId);
    void InsertPlayer(const PlayerRow& player);
    void SaveProgress(std::string_view playerId, std::int64_t level, std::int64_t score,
                      std::int64_t guideStep);
    void SaveProfile(std::string_view playerId, std::string_view nickName, std::string_view iconUrl,
                     std::string_view openId);
    void SaveLastLogin(std::string_view playerId, std::int64_t at);
    void AddPassLevelBonus(std::string_view playerId);

    // The one way money moves: the balance, the total of credits and the withdrawal count change
    // together with a ledger row. Only credits (grants and doubles) add to the total; a withdrawal
    // counts as one; a refund does neither.
    BalanceChange ApplyBalanceChange(const LedgerEntry& entry);
    // The same for a change the caller has already checked: a refusal throws StorageError, so the
    // whole transaction rolls back. Returns the balance after it.
    std::int64_t ApplyCheckedBalanceChange(const LedgerEntry& entry);
    // Sum of the player's credits (grants and doubles) recorded at or after `since`.
    std::int64_t CreditsSince(std::string_view playerId, std::int64_t since);

    void InsertGrant(const GrantRow& grant);
    std::optional<GrantRow> FindGrant(std::string_view walletId);
    // How many grants the player got at or after `since`.
    std::int64_t GrantsSince(std::string_view playerId, std::int64_t since);
    bool IsDoubled(std::string_view walletId);

    // Stores the row (its id is ignored) and returns the id it was given.
    std::int64_t InsertWithdrawal(const WithdrawalRow& withdrawal);
    std::optional<WithdrawalRow> FindWithdrawal(std::int64_t withdrawalId);
    bool HasWithdrawalOnDay(std::string_view playerId, std::int64_t gameDay);
    // Newest first.
    std::vector<WithdrawalRow> PlayerWithdrawals(std::string_view playerId);
    // Oldest first.
    std::vector<WithdrawalRow> PendingWithdrawals();
    void SettleWithdrawal(std::int64_t withdrawalId, WithdrawalState state, std::int64_t at);

    // Players whose balance is negative or is not the sum of their ledger rows.
    std::vector<BalanceMismatch> UnsoundBalances();
    // Withdrawals without their ledger row, or refused ones without their refund row.
    std::vector<WithdrawalRow> WithdrawalsMissingLedgerRows();

  private:
    PlayerStatements& m_Statements;
};

}  // namespace gameserver
