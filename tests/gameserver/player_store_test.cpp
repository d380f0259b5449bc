#include "gameserver/player_store.h"

#include <gtest/gtest.h>

#include <optional>
#include <stdexcept>

#include "gameserver/sqlite_database.h"
#include "gameserver/storage_error.h"
#include "support/temp_dir.h"

namespace gameserver {
namespace {

class StoreOnFile : public ::testing::Test {
  protected:
    void SetUp() override {
        const PlayerRow player{.mPlayerId = "P1", .mDeviceId = "D1", .mMoney = 100, .mCreatedAt = 10};
        store.Transact([&](PlayerTransaction& t) { t.InsertPlayer(player); });
    }

    PlayerRow Load(const char* id) {
        std::optional<PlayerRow> found;
        store.Transact([&](PlayerTransaction& t) { found = t.FindPlayer(id); });
        return found.value();
    }

    BalanceChange Apply(const char* id, std::int64_t amount, std::int64_t at = 50) {
        BalanceChange change;
        store.Transact([&](PlayerTransaction& t) {
            const LedgerKind kind = amount < 0 ? LedgerKind::Withdrawal : LedgerKind::Grant;
            change = t.ApplyBalanceChange({id, amount, kind, "", at});
        });
        return change;
    }

    zorvek::test::TempDir dir;
    std::string path = dir.File("players.db");
    PlayerStore store{path};
};

TEST_F(StoreOnFile, CreatesTheCurrentSchemaInWalMode) {
    EXPECT_EQ(store.SchemaVersion(), PlayerStore::kSchemaVersion);
    SqliteDatabase db(path);
    EXPECT_EQ(db.QueryText("PRAGMA journal_mode"), "wal");
    EXPECT_EQ(db.QueryText("SELECT COUNT(*) FROM ledger"), "0");
}

TEST_F(StoreOnFile, RefusesAFileOfANewerSchema) {
    SqliteDatabase(path).Execute("UPDATE schema_version SET version = 99");
    EXPECT_THROW(PlayerStore{path}, StorageError);
}

TEST_F(StoreOnFile, BalanceChangesMoveTotalsCountsAndLedgerTogether) {
    struct Step {
        std::int64_t amount;
        BalanceChangeStatus status;
        std::int64_t balance, total, withdrawals;
    };
    const Step steps[] = {
        {25, BalanceChangeStatus::Applied, 125, 25, 0},
        {-125, BalanceChangeStatus::Applied, 0, 25, 1},
        {-1, BalanceChangeStatus::OutOfRange, 0, 25, 1},
        {0x80000000LL, BalanceChangeStatus::OutOfRange, 0, 25, 1},
        {0x7FFFFFFFLL, BalanceChangeStatus::Applied, 0x7FFFFFFFLL, 25 + 0x7FFFFFFFLL, 1},
        {1, BalanceChangeStatus::OutOfRange, 0x7FFFFFFFLL, 25 + 0x7FFFFFFFLL, 1},
    };
    int applied = 0;
    for (const Step& step : steps) {
        SCOPED_TRACE(step.amount);
        const BalanceChange change = Apply("P1", step.amount);
        EXPECT_EQ(change.mStatus, step.status);
        EXPECT_EQ(change.mBalance, step.balance);
        const PlayerRow row = Load("P1");
        EXPECT_EQ(row.mMoney, step.balance);
        EXPECT_EQ(row.mTotalMoney, step.total);
        EXPECT_EQ(row.mWithdrawalCount, step.withdrawals);
        applied += step.status == BalanceChangeStatus::Applied ? 1 : 0;
    }
    EXPECT_EQ(SqliteDatabase(path).QueryText("SELECT COUNT(*) FROM ledger"), std::to_string(applied));
    EXPECT_EQ(Apply("P404", 5).mStatus, BalanceChangeStatus::PlayerNotFound);
}

TEST_F(StoreOnFile, CreditsAreSummedFromTheGivenTimeOn) {
    Apply("P1", 30, 100);
    Apply("P1", -20, 200);
    Apply("P1", 7, 300);
    std::int64_t sinceStart = 0;
    std::int64_t sinceMiddle = 0;
    store.Transact([&](PlayerTransaction& t) {
        sinceStart = t.CreditsSince("P1", 0);
        sinceMiddle = t.CreditsSince("P1", 200);
    });
    EXPECT_EQ(sinceStart, 37);
    EXPECT_EQ(sinceMiddle, 7);
}

TEST_F(StoreOnFile, AThrowingTransactionLeavesNothingBehind) {
    EXPECT_THROW(store.Transact([](PlayerTransaction& t) {
        t.ApplyBalanceChange({"P1", 40, LedgerKind::Grant, "", 1});
        t.SaveProgress("P1", 9, 9, 9);
        throw std::runtime_error("handler failed");
    }),
                 std::runtime_error);
    const PlayerRow row = Load("P1");
    EXPECT_EQ(row.mMoney, 100);
    EXPECT_EQ(row.mLevel, 1);
    EXPECT_EQ(SqliteDatabase(path).QueryText("SELECT COUNT(*) FROM ledger"), "0");
    // And the store still works afterwards.
    EXPECT_EQ(Apply("P1", 1).mBalance, 101);
}

TEST_F(StoreOnFile, ADeviceCanOwnOnlyOnePlayer) {
    const PlayerRow second{.mPlayerId = "P2", .mDeviceId = "D1"};
    EXPECT_THROW(store.Transact([&](PlayerTransaction& t) { t.InsertPlayer(second); }), StorageError);
}

}  // namespace
}  // namespace gameserver
