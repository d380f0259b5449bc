#include "gameserver/player_statements.h"

namespace gameserver {

// Column order read by PlayerTransaction when it turns a row into a PlayerRow.
#define ZORVEK_PLAYER_COLUMNS                                                                            \
    "player_id, device_id, nick_name, icon_url, open_id, guide_step, level, score, money, total_money, " \
    "withdrawal_count, pass_level_bonus, created_at, last_login_at"

PlayerStatements::PlayerStatements(sqlite3* db)
    : mBegin(db, "BEGIN IMMEDIATE"),
      mCommit(db, "COMMIT"),
      mRollback(db, "ROLLBACK"),
      mFindById(db, "SELECT " ZORVEK_PLAYER_COLUMNS " FROM players WHERE player_id = ?1"),
      mFindByDevice(db, "SELECT " ZORVEK_PLAYER_COLUMNS " FROM players WHERE device_id = ?1"),
      mInsertPlayer(db, "INSERT INTO players (" ZORVEK_PLAYER_COLUMNS
                        ") VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9, ?10, ?11, ?12, ?13, ?14)"),
      mSaveProgress(db, "UPDATE players SET level = ?2, score = ?3, guide_step = ?4 WHERE player_id = ?1"),
      mSaveProfile(db, "UPDATE players SET nick_name = ?2, icon_url = ?3, open_id = ?4 WHERE player_id = ?1"),
      mSaveLastLogin(db, "UPDATE players SET last_login_at = ?2 WHERE player_id = ?1"),
      mSaveBalance(db,
                   "UPDATE players SET money = ?2, total_money = total_money + ?3, "
                   "withdrawal_count = withdrawal_count + ?4 WHERE player_id = ?1"),
      mInsertLedger(db,
                    "INSERT INTO ledger (player_id, amount, balance_after, kind, reference, created_at) "
                    "VALUES (?1, ?2, ?3, ?4, ?5, ?6)"),
      mCreditsSince(db,
                    "SELECT COALESCE(SUM(amount), 0) FROM ledger "
                    "WHERE player_id = ?1 AND amount > 0 AND created_at >= ?2") {}

#undef ZORVEK_PLAYER_COLUMNS

}  // namespace gameserver
