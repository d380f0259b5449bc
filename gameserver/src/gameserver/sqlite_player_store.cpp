#include "gameserver/sqlite_player_store.h"

#include <fmt/format.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <thread>

#include "gameserver/storage_error.h"
#include "gameserver/store_schema.h"

namespace gameserver {
namespace {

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

// Switching a new file to WAL needs it to itself, and SQLite answers "busy" at once rather than
// waiting for another server that opens the same new file at the same moment: tried again until the
// busy time-out.
std::string SwitchToWal(SqliteDatabase& db, std::chrono::milliseconds busyTimeout) {
    const auto deadline = std::chrono::steady_clock::now() + busyTimeout;
    for (;;) {
        try {
            return db.QueryText("PRAGMA journal_mode = WAL");
        } catch (const StorageError&) {
            if ((sqlite3_errcode(db.Handle()) & 0xFF) != SQLITE_BUSY ||
                std::chrono::steady_clock::now() >= deadline) {
                throw;
            }
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
}

// Start-up waits for another writer with SQLite's own busy handler; nothing else waits then.
std::unique_ptr<SqliteDatabase> OpenAndMigrate(const std::string& path, const StoreSettings& settings) {
    // Opening would create an empty store, which would then pass every check.
    if (!settings.mCreate && !std::filesystem::is_regular_file(path)) {
        throw StorageError(fmt::format("no database at '{}'", path));
    }
    auto db = std::make_unique<SqliteDatabase>(path);
    // SQLite falls back to reading a file it may not write; a server on it would fail every login.
    if (sqlite3_db_readonly(db->Handle(), "main") == 1) {
        throw StorageError(fmt::format("the database '{}' cannot be written: it is read-only", path));
    }
    db->Execute(fmt::format("PRAGMA busy_timeout = {}", settings.mBusyTimeout.count()));
    if (SwitchToWal(*db, settings.mBusyTimeout) != "wal") {
        throw StorageError(fmt::format("the database '{}' cannot be switched to WAL mode", path));
    }
    // In WAL mode NORMAL keeps every committed transaction through a crash of this process;
    // only a power cut or an OS crash can lose the last ones.
    db->Execute("PRAGMA synchronous = NORMAL");
    db->Execute("PRAGMA foreign_keys = ON");
    // The file's write lock is the migration lock.
    InTransaction(*db, [&db] { StoreSchema::Migrate(*db, SqlDialect::Sqlite); });
    // From here on a transaction waits for the file's write lock in BeginWrite, outside the mutex.
    db->Execute("PRAGMA busy_timeout = 0");
    return db;
}

}  // namespace

SqlitePlayerStore::SqlitePlayerStore(const std::string& path, const StoreSettings& settings)
    : m_BusyTimeout(settings.mBusyTimeout),
      m_Db(OpenAndMigrate(path, settings)),
      m_Begin(m_Db->Handle(), "BEGIN IMMEDIATE"),
      m_Commit(m_Db->Handle(), "COMMIT"),
      m_Rollback(m_Db->Handle(), "ROLLBACK"),
      m_Statements(
          [this](std::string_view sql) { return std::make_unique<SqliteStatement>(m_Db->Handle(), sql); },
          SqlDialect::Sqlite) {}

std::unique_lock<std::mutex> SqlitePlayerStore::BeginWrite() {
    // Writers of this process take turns on the mutex and never find the file busy with each
    // other; a busy file means another process, waited for with the mutex released.
    using Clock = std::chrono::steady_clock;
    const Clock::time_point deadline = Clock::now() + m_BusyTimeout;
    std::chrono::milliseconds pause{1};
    for (;;) {
        std::unique_lock lock(m_Mutex);
        if (m_Begin.Reset().TryRun()) {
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

void SqlitePlayerStore::Transact(const std::function<void(PlayerTransaction&)>& work) {
    const std::unique_lock lock = BeginWrite();
    try {
        PlayerTransaction transaction(m_Statements);
        work(transaction);
        m_Commit.Reset().Run();
    } catch (...) {
        if (sqlite3_get_autocommit(m_Db->Handle()) == 0) {
            m_Rollback.Reset().Run();
        }
        throw;
    }
}

int SqlitePlayerStore::SchemaVersion() {
    std::lock_guard lock(m_Mutex);
    return StoreSchema::StoredVersion(*m_Db);
}

}  // namespace gameserver
