// The player store in one SQLite file, safe to share between threads: the embedded default.
#pragma once

#include <memory>
#include <mutex>
#include <string>

#include "gameserver/player_statements.h"
#include "gameserver/player_store.h"
#include "gameserver/sqlite_database.h"
#include "gameserver/sqlite_statement.h"

namespace gameserver {

class SqlitePlayerStore : public PlayerStore {
  public:
    // Opens or creates the file, switches it to WAL and brings the schema up to date. Throws
    // StorageError when the file cannot be used: missing where it may not be created, not written
    // (read-only, for one), or written by a newer server.
    explicit SqlitePlayerStore(const std::string& path, const StoreSettings& settings = {});

    // The transactions take turns on one connection. While another connection to the file writes,
    // one waits up to the busy time-out and then throws StorageError; that wait holds no lock of
    // this store, so other callers each wait their own time-out at most.
    void Transact(const std::function<void(PlayerTransaction&)>& work) override;

    int SchemaVersion() override;

  private:
    // The store's lock with the file's write lock taken (BEGIN IMMEDIATE).
    std::unique_lock<std::mutex> BeginWrite();

    const std::chrono::milliseconds m_BusyTimeout;
    std::mutex m_Mutex;
    std::unique_ptr<SqliteDatabase> m_Db;  // declared before the statements, which must go first
    SqliteStatement m_Begin;
    SqliteStatement m_Commit;
    SqliteStatement m_Rollback;
    PlayerStatements m_Statements;
};

}  // namespace gameserver
