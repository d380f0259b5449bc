#include "gameserver/player_store.h"

#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <stdexcept>
#include <string>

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

// The cash rules hold in the schema itself, whatever code writes to the file.
TEST_F(StoreOnFile, TheSchemaRefusesWhatBreaksTheCashRules) {
    SqliteDatabase db(path);
    db.Execute(
        "INSERT INTO players (player_id, device_id, open_id, created_at) VALUES ('P2', 'D2', 'wx2', 1);"
        "INSERT INTO players (player_id, device_id, created_at) VALUES ('P3', 'D3', 1);"
        "INSERT INTO grants VALUES ('W1', 'P1', 3, 40, 1);"
        "INSERT INTO ledger (player_id, amount, balance_after, kind, reference, created_at) "
        "VALUES ('P1', 40, 140, 'doubleCash', 'W1', 2);"
        "INSERT INTO withdrawals (player_id, amount_id, amount, new_players_only, game_day, created_at) "
        "VALUES ('P1', 1, 30, 1, 5, 3)");
    struct Case {
        const char* name;
        const char* sql;
        bool refused;
    };
    const Case cases[] = {
        {"NegativeBalance", "UPDATE players SET money = -1 WHERE player_id = 'P1'", true},
        {"OpenIdOfAnotherPlayer", "UPDATE players SET open_id = 'wx2' WHERE player_id = 'P3'", true},
        {"SecondPlayerWithoutOpenId",
         "INSERT INTO players (player_id, device_id, created_at) VALUES ('P4', 'D4', 1)", false},
        {"WalletIdTwice", "INSERT INTO grants VALUES ('W1', 'P2', 3, 40, 1)", true},
        {"SecondDouble",
         "INSERT INTO ledger (player_id, amount, balance_after, kind, reference, created_at) "
         "VALUES ('P1', 40, 180, 'doubleCash', 'W1', 4)",
         true},
        {"SecondWithdrawalOfTheDay",
         "INSERT INTO withdrawals (player_id, amount_id, amount, new_players_only, game_day, created_at) "
         "VALUES ('P1', 3, 10000, 0, 5, 4)",
         true},
        {"SecondNewPlayerAmount",
         "INSERT INTO withdrawals (player_id, amount_id, amount, new_players_only, game_day, created_at) "
         "VALUES ('P1', 2, 100, 1, 6, 4)",
         true},
        {"RegularAmountNextDay",
         "INSERT INTO withdrawals (player_id, amount_id, amount, new_players_only, game_day, created_at) "
         "VALUES ('P1', 3, 10000, 0, 6, 4)",
         false},
        {"UnknownState", "UPDATE withdrawals SET state = 3", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.refused) {
            EXPECT_THROW(db.Execute(c.sql), StorageError);
        } else {
            EXPECT_NO_THROW(db.Execute(c.sql));
        }
    }
}

// A file of version 1, where two players could share an open id, is migrated: the player who has
// had it longest keeps it.
TEST_F(StoreOnFile, MigratesAVersionOneFileKeepingTheOldestBindingOfAnOpenId) {
    {
        SqliteDatabase db(path);
        db.Execute(
            "DROP TABLE withdrawals; DROP TABLE grants; DROP INDEX players_by_open_id;"
            "DROP INDEX ledger_one_double_per_wallet; UPDATE schema_version SET version = 1;"
            "INSERT INTO players (player_id, device_id, open_id, created_at) VALUES"
            " ('P2', 'D2', 'wx1', 20), ('P3', 'D3', 'wx1', 5), ('P4', 'D4', 'wx1', 30), ('P5', 'D5', 'wx5', "
            "9)");
    }
    PlayerStore migrated(path);
    EXPECT_EQ(migrated.SchemaVersion(), 2);
    std::map<std::string, std::string> openIds;
    migrated.Transact([&](PlayerTransaction& t) {
        for (const char* id : {"P1", "P2", "P3", "P4", "P5"}) {
            openIds[id] = t.FindPlayer(id)->mOpenId;
        }
    });
    const std::map<std::string, std::string> expected = {
        {"P1", ""}, {"P2", ""}, {"P3", "wx1"}, {"P4", ""}, {"P5", "wx5"}};
    EXPECT_EQ(openIds, expected);
}

TEST_F(StoreOnFile, ADeviceCanOwnOnlyOnePlayer) {
    const PlayerRow second{.mPlayerId = "P2", .mDeviceId = "D1"};
    EXPECT_THROW(store.Transact([&](PlayerTransaction& t) { t.InsertPlayer(second); }), StorageError);
}

}  // namespace
}  // namespace gameserver
