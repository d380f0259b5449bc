/*
 * Prepares the player store's SQL through a callback, so the connection behind it stays out of
 * sight here. The column macros are shared by selects and inserts, and their order is a contract
 * with the code that binds and reads by position: a column added or moved here must be added or
 * moved there too. The dialect matters only for the row lock appended to three of the lookups.
 */
#include "gameserver/player_statements.h"

#include <string>

namespace gameserver {

// Column orders read by PlayerTransaction when it turns a row into a PlayerRow, a GrantRow or a
// WithdrawalRow. The ledger kinds are written as the names LedgerKindName gives them.
#define ZORVEK_PLAYER_COLUMNS                                                                            \
    "player_id, device_id, nick_name, icon_url, open_id, guide_step, level, score, money, total_money, " \
    "withdrawal_count, pass_level_bonus, created_at, last_login_at"
// A macro, because neighbouring string literals join into one at compile time and a string
// constant would not. InsertGrant binds its values in this same order.
#define ZORVEK_GRANT_COLUMNS "wallet_id, player_id, kind, amount, created_at"
// Used for reading only: the insert names its own columns and leaves out withdrawal_id, which the
// database assigns.
#define ZORVEK_WITHDRAWAL_COLUMNS \
    "withdrawal_id, player_id, amount_id, amount, new_players_only, game_day, state, created_at, settled_at"

PlayerStatements::PlayerStatements(const StatementMaker& prepare, SqlDialect dialect) {
    const std::string lock = dialect == SqlDialect::Postgres ? " FOR UPDATE" : "";
    mFindById = prepare("SELECT " ZORVEK_PLAYER_COLUMNS " FROM players WHERE player_id = ?1" + lock);
    mFindByDevice = prepare("SELECT " ZORVEK_PLAYER_COLUMNS " FROM players WHERE device_id = ?1" + lock);
    mFindWithdrawal =
        prepare("SELECT " ZORVEK_WITHDRAWAL_COLUMNS " FROM withdrawals WHERE withdrawal_id = ?1" + lock);
    // The second condition keeps an empty id from matching the players who have no binding and so
    // all store ''.
    mFindByOpenId =
        prepare("SELECT " ZORVEK_PLAYER_COLUMNS " FROM players WHERE open_id = ?1 AND open_id <> ''");
    mInsertPlayer = prepare("INSERT INTO players (" ZORVEK_PLAYER_COLUMNS
                            ") VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9, ?10, ?11, ?12, ?13, ?14)");
    // Parameters are bound by number, not by place in the text, so ?1 is the player id in each of
    // these updates although it stands last.
    mSaveProgress =
        prepare("UPDATE players SET level = ?2, score = ?3, guide_step = ?4 WHERE player_id = ?1");
    mSaveProfile =
        prepare("UPDATE players SET nick_name = ?2, icon_url = ?3, open_id = ?4 WHERE player_id = ?1");
    mSaveLastLogin = prepare("UPDATE players SET last_login_at = ?2 WHERE player_id = ?1");
    mAddPassLevelBonus =
        prepare("UPDATE players SET pass_level_bonus = pass_level_bonus + 1 WHERE player_id = ?1");
    // The schema moves the player's balance, total of credits and withdrawal count with the row.
    mInsertLedger = prepare(
        "INSERT INTO ledger (player_id, amount, balance_after, kind, reference, created_at) "
        "VALUES (?1, ?2, ?3, ?4, ?5, ?6)");
    // COALESCE turns the NULL sum of no rows into 0. Only the two earning kinds count: addCash 50,
    // doubleCash 50 and a refund of 200 give 100. A row made exactly at ?2 is included.
    mCreditsSince = prepare(
        "SELECT COALESCE(SUM(amount), 0) FROM ledger "
        "WHERE player_id = ?1 AND created_at >= ?2 AND kind IN ('addCash', 'doubleCash')");
    mInsertGrant = prepare("INSERT INTO grants (" ZORVEK_GRANT_COLUMNS ") VALUES (?1, ?2, ?3, ?4, ?5)");
    mFindGrant = prepare("SELECT " ZORVEK_GRANT_COLUMNS " FROM grants WHERE wallet_id = ?1");
    mGrantsSince = prepare("SELECT COUNT(*) FROM grants WHERE player_id = ?1 AND created_at >= ?2");
    mFindDouble = prepare("SELECT entry_id FROM ledger WHERE kind = 'doubleCash' AND reference = ?1");
    mInsertWithdrawal = prepare(
        "INSERT INTO withdrawals (player_id, amount_id, amount, new_players_only, game_day, "
        "state, created_at, settled_at) VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8) "
        "RETURNING withdrawal_id");
    // Has no condition on the state, so a refused withdrawal still takes up its game day.
    mWithdrawalOnDay =
        prepare("SELECT withdrawal_id FROM withdrawals WHERE player_id = ?1 AND game_day = ?2");
    // The id breaks ties between withdrawals made in the same second, which keeps the order
    // stable.
    mPlayerWithdrawals =
        prepare("SELECT " ZORVEK_WITHDRAWAL_COLUMNS
                " FROM withdrawals WHERE player_id = ?1 ORDER BY created_at DESC, withdrawal_id DESC");
    mPendingWithdrawals = prepare("SELECT " ZORVEK_WITHDRAWAL_COLUMNS
                                  " FROM withdrawals WHERE state = 0 ORDER BY withdrawal_id");
    mSettleWithdrawal =
        prepare("UPDATE withdrawals SET state = ?2, settled_at = ?3 WHERE withdrawal_id = ?1");
    // The LEFT JOIN keeps players without ledger rows, whose sum is then 0: money 0 passes, money
    // 500 is reported. With entries of 500 and -200, only a balance of 300 passes. The outer
    // SELECT is there because WHERE cannot use the alias of a sum at its own level.
    mUnsoundBalances = prepare(
        "SELECT player_id, money, ledger_sum FROM ("
        "SELECT players.player_id, players.money, COALESCE(SUM(ledger.amount), 0) AS ledger_sum "
        "FROM players LEFT JOIN ledger ON ledger.player_id = players.player_id "
        "GROUP BY players.player_id) AS sums "
        "WHERE money < 0 OR money <> ledger_sum ORDER BY player_id");
    // A withdrawal's ledger row carries its id as the reference; a refused one has a refund too. Both
    // are found through the index of kinds and references, so the audit grows with the ledger, not
    // with its square.
    mWithdrawalsMissingLedgerRows =
        prepare("SELECT " ZORVEK_WITHDRAWAL_COLUMNS
                " FROM withdrawals AS w WHERE NOT EXISTS ("
                "SELECT 1 FROM ledger WHERE kind = 'outCash' AND reference = CAST(w.withdrawal_id AS TEXT) "
                "AND player_id = w.player_id AND amount = -w.amount) "
                "OR (w.state = 2 AND NOT EXISTS ("
                "SELECT 1 FROM ledger WHERE kind = 'refund' AND reference = CAST(w.withdrawal_id AS TEXT) "
                "AND player_id = w.player_id AND amount = w.amount)) ORDER BY withdrawal_id");
}

#undef ZORVEK_PLAYER_COLUMNS
#undef ZORVEK_GRANT_COLUMNS
#undef ZORVEK_WITHDRAWAL_COLUMNS

}  // namespace gameserver
