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
    SqliteStatement mFindByOpenId;
    SqliteStatement mInsertPlayer;
    SqliteStatement mSaveProgress;
    SqliteStatement mSaveProfile;
    SqliteStatement mSaveLastLogin;
    SqliteStatement mAddPassLevelBonus;
    SqliteStatement mSaveBalance;
    SqliteStatement mInsertLedger;
    SqliteStatement mCreditsSince;
    SqliteStatement mInsertGrant;
    SqliteStatement mFindGrant;
    SqliteStatement mGrantsSince;
    SqliteStatement mFindDouble;
    SqliteStatement mInsertWithdrawal;
    SqliteStatement mFindWithdrawal;
    SqliteStatement mWithdrawalOnDay;
    SqliteStatement mPlayerWithdrawals;
    SqliteStatement mPendingWithdrawals;
    SqliteStatement mSettleWithdrawal;
    SqliteStatement mUnsoundBalances;
    SqliteStatement mWithdrawalsMissingLedgerRows;
};

}  // namespace gameserver
