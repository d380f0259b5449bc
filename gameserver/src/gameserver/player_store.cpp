#include "gameserver/player_store.h"

#include <fmt/format.h>

#include <algorithm>
#include <array>
#include <memory>
#include <string_view>
#include <thread>

#include "gameserver/storage_error.h"

namespace gameserver {
namespace {

// Step i brings the schema from version i to i + 1; never edit a step once shipped, add one.
constexpr std::array<std::string_view, PlayerStore::kSchemaVersion> kMigrations = {
    R"sql(
CREATE TABLE players (
    player_id TEXT PRIMARY KEY NOT NULL,
    device_id TEXT NOT NULL UNIQUE,
    nick_name TEXT NOT NULL DEFAULT '',
    icon_url TEXT NOT NULL DEFAULT '',
    open_id TEXT NOT NULL DEFAULT '',
    guide_step INTEGER NOT NULL DEFAULT 0,
    level INTEGER NOT NULL DEFAULT 1,
    score INTEGER NOT NULL DEFAULT 0,
    money INTEGER NOT NULL DEFAULT 0 CHECK (money >= 0),
    total_money INTEGER NOT NULL DEFAULT 0,
    withdrawal_count INTEGER NOT NULL DEFAULT 0,
    pass_level_bonus INTEGER NOT NULL DEFAULT 0,
    created_at INTEGER NOT NULL,
    last_login_at INTEGER NOT NULL DEFAULT 0
);
CREATE TABLE ledger (
    entry_id INTEGER PRIMARY KEY AUTOINCREMENT,
    player_id TEXT NOT NULL REFERENCES players (player_id),
    amount INTEGER NOT NULL,
    balance_after INTEGER NOT NULL CHECK (balance_after >= 0),
    kind TEXT NOT NULL,
    reference TEXT NOT NULL DEFAULT '',
    created_at INTEGER NOT NULL
);
CREATE INDEX ledger_by_player_time ON ledger (player_id, created_at);
)sql",
    // Cash commands. An open id binds one player: where several shared one, the player who has had
    // it longest keeps it and the others lose the binding, so the unique index can be made.
    R"sql(
UPDATE players SET open_id = '' WHERE open_id <> '' AND EXISTS (
    SELECT 1 FROM players AS other WHERE other.open_id = players.open_id
        AND (other.created_at < players.created_at
             OR (other.created_at = players.created_at AND other.player_id < players.player_id)));
CREATE UNIQUE INDEX players_by_open_id ON players (open_id) WHERE open_id <> '';
CREATE TABLE grants (
    wallet_id TEXT PRIMARY KEY NOT NULL UNIQUE,
    player_id TEXT NOT NULL REFERENCES players (player_id),
    kind INTEGER NOT NULL CHECK (kind IN (1, 2, 3)),
    amount INTEGER NOT NULL CHECK (amount > 0),
    created_at INTEGER NOT NULL
);
CREATE INDEX grants_by_player_time ON grants (player_id, created_at);
CREATE UNIQUE INDEX ledger_one_double_per_wallet ON ledger (reference) WHERE kind = 'doubleCash';
CREATE TABLE withdrawals (
    withdrawal_id INTEGER PRIMARY KEY AUTOINCREMENT,
    player_id TEXT NOT NULL REFERENCES players (player_id),
    amount_id INTEGER NOT NULL,
    amount INTEGER NOT NULL CHECK (amount > 0),
    new_players_only INTEGER NOT NULL CHECK (new_players_only IN (0, 1)),
    game_day INTEGER NOT NULL,
    state INTEGER NOT NULL DEFAULT 0 CHECK (state IN (0, 1, 2)),
    created_at INTEGER NOT NULL,
    settled_at INTEGER NOT NULL DEFAULT 0,
    UNIQUE (player_id, game_day)
);
CREATE UNIQUE INDEX withdrawals_one_new_player_amount ON withdrawals (player_id) WHERE new_players_only = 1;
)sql",
};

int StoredVersion(SqliteDatabase& db) {
    const std::string stored = db.QueryText("SELECT MAX(version) FROM schema_version");
    return stored.empty() ? 0 : std::stoi(stored);
}

// Runs fixed SQL inside one transaction; a failure leaves the file as it was.
void InTransaction(SqliteDatabase& db, const std::function<void()>& work) {
    db.Execute("BEGIN IMMEDIATE");
    try {
        work();
        db.Execute("COMMIT");
    } catch (...) {
        // SQLite may already have rolled back on its own (a full disk, for instance).
        if (sqlite3_get_autocommit(db.Handle()) == 0) {
            db.Execute("ROLLBACK");
        }
        throw;
    }
}

// The longest pause between two tries of a transaction while another process writes.
constexpr std::chrono::milliseconds kLongestBusyPause{20};

// Start-up waits for another writer with SQLite's own busy handler; nothing else waits then.
std::unique_ptr<SqliteDatabase> OpenAndMigrate(const std::string& path,
                                               std::chrono::milliseconds busyTimeout) {
    auto db = std::make_unique<SqliteDatabase>(path);
    // SQLite falls back to reading a file it may not write; a server on it would fail every login.
    if (sqlite3_db_readonly(db->Handle(), "main") == 1) {
        throw StorageError(fmt::format("the database '{}' cannot be written: it is read-only", path));
    }
    db->Execute(fmt::format("PRAGMA busy_timeout = {}", busyTimeout.count()));
    if (db->QueryText("PRAGMA journal_mode = WAL") != "wal") {
        throw StorageError(fmt::format("the database '{}' cannot be switched to WAL mode", path));
    }
    // In WAL mode NORMAL keeps every committed transaction through a crash of this process;
    // only a power cut or an OS crash can lose the last ones.
    db->Execute("PRAGMA synchronous = NORMAL");
    db->Execute("PRAGMA foreign_keys = ON");
    db->Execute("CREATE TABLE IF NOT EXISTS schema_version (version INTEGER NOT NULL)");
    InTransaction(*db, [&db] {
        const int version = StoredVersion(*db);
        if (version > PlayerStore::kSchemaVersion) {
            throw StorageError(fmt::format("the database has schema version {}, newer than this server's {}",
                                           version, PlayerStore::kSchemaVersion));
        }
        for (int step = version; step < PlayerStore::kSchemaVersion; ++step) {
            db->Execute(kMigrations[static_cast<std::size_t>(step)]);
        }
        // Rewritten every start, so a file that cannot take a write is refused now rather than
        // at every command.
        db->Execute("DELETE FROM schema_version");
        db->Execute(
            fmt::format("INSERT INTO schema_version (version) VALUES ({})", PlayerStore::kSchemaVersion));
    });
    // From here on a transaction waits for the file's write lock in BeginWrite, outside the mutex.
    db->Execute("PRAGMA busy_timeout = 0");
    return db;
}

}  // namespace

PlayerStore::PlayerStore(const std::string& path, std::chrono::milliseconds busyTimeout)
    : m_BusyTimeout(busyTimeout), m_Db(OpenAndMigrate(path, busyTimeout)), m_Statements(m_Db->Handle()) {}

std::unique_lock<std::mutex> PlayerStore::BeginWrite() {
    // Writers of this process take turns on the mutex and never find the file busy with each
    // other; a busy file means another process, waited for with the mutex released.
    using Clock = std::chrono::steady_clock;
    const Clock::time_point deadline = Clock::now() + m_BusyTimeout;
    std::chrono::milliseconds pause{1};
    for (;;) {
        std::unique_lock lock(m_Mutex);
        if (m_Statements.mBegin.Reset().TryRun()) {
            return lock;
        }
        lock.unlock();
        const Clock::time_point now = Clock::now();
        if (now >= deadline) {
            throw StorageError("the database is locked by another writer");
        }
        std::this_thread::sleep_for(std::min<Clock::duration>(pause, deadline - now));
        pause = std::min(pause * 2, kLongestBusyPause);
    }
}

void PlayerStore::Transact(const std::function<void(PlayerTransaction&)>& work) {
    const std::unique_lock lock = BeginWrite();
    try {
        PlayerTransaction transaction(m_Statements);
        work(transaction);
        m_Statements.mCommit.Reset().Run();
    } catch (...) {
        if (sqlite3_get_autocommit(m_Db->Handle()) == 0) {
            m_Statements.mRollback.Reset().Run();
        }
        throw;
    }
}

int PlayerStore::SchemaVersion() {
    std::lock_guard lock(m_Mutex);
    return StoredVersion(*m_Db);
}

}  // namespace gameserver
