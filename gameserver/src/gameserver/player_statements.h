// The prepared statements of the player store, the same SQL for both databases, made once per
// connection.
#pragma once

#include <functional>
#include <memory>
#include <string_view>

#include "gameserver/sql_dialect.h"
#include "gameserver/store_statement.h"

namespace gameserver {

// Prepares one statement on the connection; parameters are written ?1, ?2, ...
using StatementMaker = std::function<std::unique_ptr<StoreStatement>(std::string_view sql)>;

struct PlayerStatements {
    PlayerStatements(const StatementMaker& prepare, SqlDialect dialect);

    // On PostgreSQL these lock the row they read until the transaction ends (SELECT ... FOR UPDATE),
    // so that every rule is decided on the row as it is and no other transaction changes it meanwhile.
    // SQLite needs no such lock: a transaction there holds the whole file.
    std::unique_ptr<StoreStatement> mFindById;
    std::unique_ptr<StoreStatement> mFindByDevice;
    std::unique_ptr<StoreStatement> mFindWithdrawal;

    std::unique_ptr<StoreStatement> mFindByOpenId;
    std::unique_ptr<StoreStatement> mInsertPlayer;
    std::unique_ptr<StoreStatement> mSaveProgress;
    std::unique_ptr<StoreStatement> mSaveProfile;
    std::unique_ptr<StoreStatement> mSaveLastLogin;
    std::unique_ptr<StoreStatement> mAddPassLevelBonus;
    std::unique_ptr<StoreStatement> mInsertLedger;
    std::unique_ptr<StoreStatement> mCreditsSince;
    std::unique_ptr<StoreStatement> mInsertGrant;
    std::unique_ptr<StoreStatement> mFindGrant;
    std::unique_ptr<StoreStatement> mGrantsSince;
    std::unique_ptr<StoreStatement> mFindDouble;
    std::unique_ptr<StoreStatement> mInsertWithdrawal;
    std::unique_ptr<StoreStatement> mWithdrawalOnDay;
    std::unique_ptr<StoreStatement> mPlayerWithdrawals;
    std::unique_ptr<StoreStatement> mPendingWithdrawals;
    std::unique_ptr<StoreStatement> mSettleWithdrawal;
    std::unique_ptr<StoreStatement> mUnsoundBalances;
    std::unique_ptr<StoreStatement> mWithdrawalsMissingLedgerRows;
};

}  // namespace gameserver
