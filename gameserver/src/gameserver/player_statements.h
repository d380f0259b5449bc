// The prepared statements of the player store, made once per connection.
#pragma once

#include "gameserver/sqlite_statement.h"

namespace gameserver {

struct PlayerStatements {
    explicit PlayerStatements(sqlite3* db);

    SqliteStatement mBegin;
    SqliteStatement mCommit;
    SqliteStatement mRollback;
    SqliteStatement mFindById;
    SqliteStatement mFindByDevice;
    SqliteStatement mInsertPlayer;
    SqliteStatement mSaveProgress;
    SqliteStatement mSaveProfile;
    SqliteStatement mSaveLastLogin;
    SqliteStatement mSaveBalance;
    SqliteStatement mInsertLedger;
    SqliteStatement mCreditsSince;
};

}  // namespace gameserver
