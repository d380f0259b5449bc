/*
 * Checks the player store on the database of the test run, SQLite or PostgreSQL, with expectations
 * that branch where the two behave differently. The fixture gives each of its tests a database
 * with one player, P1; the tests change it in transactions, then compare what the store reads back
 * with what plain SQL finds in the same database. Going round the store this way also shows which
 * rules the schema enforces by itself. The migration tests start from databases of their own, one
 * at version 1 and one never opened. The concurrency tests open several stores on one database and
 * release their threads together.
 */
#include "gameserver/player_store.h"

#include <gtest/gtest.h>

#include <atomic>
#include <latch>
#include <map>
#include <optional>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "gameserver/audit.h"
#include "gameserver/postgres_player_store.h"
#include "gameserver/storage_error.h"
#include "gameserver/store_schema.h"
#include "test_store.h"

namespace gameserver {
namespace {

class StoreOfTheRun : public ::testing::Test {
  protected:
    // P1's 100 is inserted directly, with no ledger row and no credit total, so tests count both
    // from 0.
    void SetUp() override {
        const PlayerRow player{.mPlayerId = "P1", .mDeviceId = "D1", .mMoney = 100, .mCreatedAt = 10};
        store->Transact([&](PlayerTransaction& t) { t.InsertPlayer(player); });
    }

    // Throws when the player does not exist, since value() on an empty optional does, and so fails
    // the test instead of handing back a default row.
    PlayerRow Load(const char* id) {
        std::optional<PlayerRow> found;
        store->Transact([&](PlayerTransaction& t) { found = t.FindPlayer(id); });
        return found.value();
    }

    // The sign picks the kind: below 0 is a withdrawal, and anything else, 0 included, is a grant.
    // A refused change comes back as a status, not as an exception.
    BalanceChange Apply(const char* id, std::int64_t amount, std::int64_t at = 50) {
        BalanceChange change;
        store->Transact([&](PlayerTransaction& t) {
            const LedgerKind kind = amount < 0 ? LedgerKind::Withdrawal : LedgerKind::Grant;
            change = t.ApplyBalanceChange({id, amount, kind, "", at});
        });
        return change;
    }

    // Must stay declared before `store`: members are initialised in this order and destroyed in
    // reverse, so the store opens on an existing place and closes before that place goes.
    test::TestStore place;
    std::unique_ptr<PlayerStore> store = place.Open();
};

TEST_F(StoreOfTheRun, CreatesTheCurrentSchema) {
    EXPECT_EQ(store->SchemaVersion(), StoreSchema::kVersion);
    EXPECT_EQ(place.Query("SELECT COUNT(*) FROM ledger"), "0");
    if (place.Dialect() == SqlDialect::Sqlite) {
        EXPECT_EQ(place.Query("PRAGMA journal_mode"), "wal");
    }
}

TEST_F(StoreOfTheRun, RefusesAStoreOfANewerSchema) {
    // Written past the store that is already open; the version is checked when another one is
    // opened.
    place.Execute("UPDATE schema_version SET version = 99");
    EXPECT_THROW(place.Open(), StorageError);
}

TEST_F(StoreOfTheRun, BalanceChangesMoveTotalsCountsAndLedgerTogether) {
    // A change and the state expected after it. Each step starts from the state that the one
    // before left.
    struct Step {
        std::int64_t amount;
        BalanceChangeStatus status;
        std::int64_t balance, total, withdrawals;
    };
    // The balance must stay within 0 and 0x7FFFFFFF. From 100, +25 gives 125 and -125 gives
    // exactly 0, which is allowed; -1 would go below it. From 0, 0x80000000 is one too many,
    // 0x7FFFFFFF just fits, and 1 more does not. The total grows with credits only, so the
    // withdrawal leaves it at 25 and raises the count instead. Refused steps change nothing and
    // still report the current balance.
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
    // Three of the six steps apply, and each leaves one ledger row; refusals leave none.
    EXPECT_EQ(place.Query("SELECT COUNT(*) FROM ledger"), std::to_string(applied));
    EXPECT_EQ(Apply("P404", 5).mStatus, BalanceChangeStatus::PlayerNotFound);
}

TEST_F(StoreOfTheRun, CreditsAreSummedFromTheGivenTimeOn) {
    Apply("P1", 30, 100);
    Apply("P1", -20, 200);
    Apply("P1", 7, 300);
    std::int64_t sinceStart = 0;
    std::int64_t sinceMiddle = 0;
    store->Transact([&](PlayerTransaction& t) {
        // The withdrawal of 20 is not subtracted: the sums are 30 + 7 = 37, not 17, and 7, not
        // -13.
        sinceStart = t.CreditsSince("P1", 0);
        sinceMiddle = t.CreditsSince("P1", 200);
    });
    EXPECT_EQ(sinceStart, 37);
    EXPECT_EQ(sinceMiddle, 7);
}

TEST_F(StoreOfTheRun, AThrowingTransactionLeavesNothingBehind) {
    EXPECT_THROW(store->Transact([](PlayerTransaction& t) {
        // Both writes come before the throw, so there is something to roll back in the player's
        // row and in the ledger.
        t.ApplyBalanceChange({"P1", 40, LedgerKind::Grant, "", 1});
        t.SaveProgress("P1", 9, 9, 9);
        // Not a StorageError: an exception from the function itself must also undo the transaction
        // and reach the caller with its type unchanged.
        throw std::runtime_error("handler failed");
    }),
                 std::runtime_error);
    const PlayerRow row = Load("P1");
    EXPECT_EQ(row.mMoney, 100);
    // 1 is the level P1 was stored with; a surviving SaveProgress would show 9.
    EXPECT_EQ(row.mLevel, 1);
    EXPECT_EQ(place.Query("SELECT COUNT(*) FROM ledger"), "0");
    // And the store still works afterwards.
    EXPECT_EQ(Apply("P1", 1).mBalance, 101);
}

// The cash rules hold in the schema itself, whatever code writes to the store.
TEST_F(StoreOfTheRun, TheSchemaRefusesWhatBreaksTheCashRules) {
    // A plain SQL session, so nothing but the schema stands between these statements and the
    // tables.
    const std::unique_ptr<SqlSession> db = place.Connect();
    // The rows that the cases collide with: an open id in use, a grant already doubled, and a
    // new-player withdrawal on game day 5. Inserting the ledger row itself moves P1's balance from
    // 100 to 140.
    db->Execute(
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
    // The cases run in order on one database, and those let in stay. Each refused row is meant to
    // break one rule. SecondDouble has the right balance, 140 + 40 = 180, so only the repeated
    // doubling of W1 is wrong. The stale row says 105, that is 100 + 5, when the balance is
    // already 140. The two withdrawals on day 6 differ in the new-player mark: the marked one is
    // refused, the regular one accepted. P4 shows that many players may lack an open id.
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
        // A ledger row moves the balance from what it is: one written from a stale balance is refused.
        {"LedgerRowFromAStaleBalance",
         "INSERT INTO ledger (player_id, amount, balance_after, kind, reference, created_at) "
         "VALUES ('P1', 5, 105, 'addCash', 'W9', 4)",
         true},
        {"LedgerRowWithoutAPlayer",
         "INSERT INTO ledger (player_id, amount, balance_after, kind, reference, created_at) "
         "VALUES ('P9', 5, 5, 'addCash', 'W9', 4)",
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
            // The session has to stay usable after a refusal, because the next case runs on it.
            EXPECT_THROW(db->Execute(c.sql), StorageError);
        } else {
            EXPECT_NO_THROW(db->Execute(c.sql));
        }
    }
    // The one ledger row let in moved the balance and the total of credits with it.
    const PlayerRow row = Load("P1");
    // 100 + 40: the refused ledger rows added nothing, and neither did the accepted withdrawal, as
    // inserting that row does not touch the balance.
    EXPECT_EQ(row.mMoney, 140);
    EXPECT_EQ(row.mTotalMoney, 40);
}

// A store of version 1, where two players could share an open id, is migrated: the player who has
// had it longest keeps it.
TEST(StoreMigration, KeepsTheOldestBindingOfAnOpenId) {
    const test::TestStore old;
    // Builds the old store by hand from the first schema step and a version row of 1, so that
    // opening it has later steps to run. Here a player without an open id has an empty text.
    old.Execute(
        "CREATE TABLE schema_version (version INTEGER NOT NULL); INSERT INTO schema_version VALUES (1);" +
        StoreSchema::Step(old.Dialect(), 0) +
        "INSERT INTO players (player_id, device_id, open_id, created_at) VALUES"
        " ('P1', 'D1', '', 1), ('P2', 'D2', 'wx1', 20), ('P3', 'D3', 'wx1', 5), ('P4', 'D4', 'wx1', 30),"
        " ('P5', 'D5', 'wx5', 9)");
    const std::unique_ptr<PlayerStore> migrated = old.Open();
    EXPECT_EQ(migrated->SchemaVersion(), StoreSchema::kVersion);
    std::map<std::string, std::string> openIds;
    migrated->Transact([&](PlayerTransaction& t) {
        for (const char* id : {"P1", "P2", "P3", "P4", "P5"}) {
            openIds[id] = t.FindPlayer(id)->mOpenId;
        }
    });
    // P2, P3 and P4 share wx1, created at 20, 5 and 30. P3 has the lowest time and keeps it,
    // although P2 was inserted first. The others lose the binding but not their rows.
    const std::map<std::string, std::string> expected = {
        {"P1", ""}, {"P2", ""}, {"P3", "wx1"}, {"P4", ""}, {"P5", "wx5"}};
    EXPECT_EQ(openIds, expected);
}

// Servers starting at once on a new store: one migrates, the others wait and find it done.
TEST(StoreMigration, StoresOpenedAtOnceMigrateOnce) {
    // Not opened here, so the threads find a database without a schema.
    const test::TestStore fresh;
    constexpr int kServers = 4;
    // Holds each thread until all four have arrived, so that the opens overlap.
    std::latch ready(kServers);
    std::atomic<int> opened{0};
    std::vector<std::thread> threads;
    for (int i = 0; i < kServers; ++i) {
        threads.emplace_back([&] {
            ready.arrive_and_wait();
            // An exception leaving a thread's function would end the whole test program, so it is
            // turned into a failure here.
            try {
                opened += fresh.Open()->SchemaVersion() == StoreSchema::kVersion ? 1 : 0;
            } catch (const StorageError& error) {
                ADD_FAILURE() << error.what();
            }
        });
    }
    for (std::thread& thread : threads) {
        thread.join();
    }
    EXPECT_EQ(opened, kServers);
    // A second migration that added its own version row would make this 2.
    EXPECT_EQ(fresh.Query("SELECT COUNT(*) FROM schema_version"), "1");
}

// The refusal names no value of the key: it goes to the request log, which holds no device ids.
TEST_F(StoreOfTheRun, ADeviceCanOwnOnlyOnePlayer) {
    // The player id is new, so the device id is the only thing to refuse.
    const PlayerRow second{.mPlayerId = "P2", .mDeviceId = "D1"};
    try {
        store->Transact([&](PlayerTransaction& t) { t.InsertPlayer(second); });
        ADD_FAILURE() << "a second player of D1 was stored";
    } catch (const StorageError& error) {
        EXPECT_EQ(std::string(error.what()).find("D1"), std::string::npos) << error.what();
    }
}

// A text is kept exactly or refused, never cut short (PostgreSQL's texts cannot hold a NUL).
TEST_F(StoreOfTheRun, ATextIsStoredWholeOrNotAtAll) {
    // The length is given because a string built from the literal alone would end at the NUL,
    // leaving just "a".
    const std::string nick("a\0b", 3);
    const auto save = [&] {
        store->Transact([&](PlayerTransaction& t) { t.SaveProfile("P1", nick, "", ""); });
    };
    if (place.Dialect() == SqlDialect::Postgres) {
        EXPECT_THROW(save(), StorageError);
        EXPECT_EQ(Load("P1").mNickName, "");
    } else {
        save();
        EXPECT_EQ(Load("P1").mNickName, nick);
    }
}

// Two stores on one database, as two server processes have: racing balance changes of one player
// lose none of them.
TEST_F(StoreOfTheRun, RacingStoresLoseNoBalanceChange) {
    const std::unique_ptr<PlayerStore> second = place.Open();
    constexpr int kThreads = 8;
    constexpr int kChanges = 25;
    std::latch ready(kThreads);
    std::vector<std::thread> threads;
    for (int i = 0; i < kThreads; ++i) {
        threads.emplace_back([&, i] {
            // Even threads use one store and odd ones the other, so changes race inside a store as
            // well as between the two.
            PlayerStore& mine = i % 2 == 0 ? *store : *second;
            ready.arrive_and_wait();
            for (int change = 0; change < kChanges; ++change) {
                mine.Transact([](PlayerTransaction& t) {
                    t.ApplyCheckedBalanceChange({"P1", 2, LedgerKind::Grant, "", 1});
                });
            }
        });
    }
    for (std::thread& thread : threads) {
        thread.join();
    }
    // 8 threads with 25 changes of 2 each bring 100 to 500, with 200 ledger rows. An overwritten
    // balance would fall short of 500 even if the rows were all there.
    EXPECT_EQ(Load("P1").mMoney, 100 + 2 * kThreads * kChanges);
    EXPECT_EQ(place.Query("SELECT COUNT(*) FROM ledger"), std::to_string(kThreads * kChanges));
}

struct RetryCase {
    const char* name;
    int failingRuns;  // runs that lose a race (a device id another player holds) before one that does not
    // How often the function is run and whether its work is kept, given for each database.
    struct Outcome {
        int runs;
        bool committed;
    } sqlite, postgres;
};

class RacesLost : public StoreOfTheRun, public ::testing::WithParamInterface<RetryCase> {};

// On PostgreSQL a transaction that loses a race runs again, a bounded number of times, with nothing
// of a lost run kept; SQLite, holding the whole file, has no races to lose.
TEST_P(RacesLost, RunTheTransactionAgainABoundedNumberOfTimes) {
    const RetryCase& c = GetParam();
    const RetryCase::Outcome expected = place.Dialect() == SqlDialect::Postgres ? c.postgres : c.sqlite;
    // Counted outside the transaction, so a rollback does not take the count back.
    int runs = 0;
    const auto transact = [&] {
        store->Transact([&](PlayerTransaction& t) {
            ++runs;
            // Written before the insert that fails, so that a lost run has a change to undo.
            t.ApplyCheckedBalanceChange({"P1", 5, LedgerKind::Grant, "", 1});
            if (runs <= c.failingRuns) {
                // P1 already owns D1, so this insert breaks the one-player-per-device rule and
                // stands in for a lost race without needing a second writer.
                t.InsertPlayer({.mPlayerId = "P2", .mDeviceId = "D1"});
            }
        });
    };
    if (expected.committed) {
        EXPECT_NO_THROW(transact());
    } else {
        EXPECT_THROW(transact(), StorageError);
    }
    EXPECT_EQ(runs, expected.runs);
    // With one lost run the 5 is applied twice but kept once: 105, not 110.
    EXPECT_EQ(Load("P1").mMoney, expected.committed ? 105 : 100);
    EXPECT_EQ(place.Query("SELECT COUNT(*) FROM ledger"), expected.committed ? "1" : "0");
}

// Once fails a single run: SQLite gives up after it, while PostgreSQL commits on run 2. Always
// fails as many runs as there are attempts, so PostgreSQL stops at exactly kAttempts and the error
// reaches the caller.
INSTANTIATE_TEST_SUITE_P(Store, RacesLost,
                         ::testing::Values(RetryCase{"Once", 1, {1, false}, {2, true}},
                                           RetryCase{"Always",
                                                     PostgresPlayerStore::kAttempts,
                                                     {1, false},
                                                     {PostgresPlayerStore::kAttempts, false}}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace gameserver
