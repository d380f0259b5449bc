// The server's SQLite storage of players and the balance ledger, safe to share between threads.
#pragma once

#include <chrono>
#include <functional>
#include <memory>
#include <mutex>
#include <string>

#include "gameserver/player_statements.h"
#include "gameserver/player_transaction.h"
#include "gameserver/sqlite_database.h"

namespace gameserver {

class PlayerStore {
  public:
    // The schema version this build creates and migrates to.
    static constexpr int kSchemaVersion = 2;

    static constexpr std::chrono::milliseconds kDefaultBusyTimeout{5000};

    // Opens or creates the file, switches it to WAL and brings the schema up to date. Throws
    // StorageError when the file cannot be used: not written (read-only, for one), or written by a
    // newer server. `busyTimeout` is how long a transaction waits for another process's writer.
    explicit PlayerStore(const std::string& path,
                         std::chrono::milliseconds busyTimeout = kDefaultBusyTimeout);

    // Runs `work` inside one write transaction, one caller at a time: committed when it returns,
    // rolled back when it throws (and the exception passed on). While another connection to the
    // file writes, it waits up to the busy time-out and then throws StorageError; that wait holds
    // no lock of this store, so other callers each wait their own time-out at most.
    void Transact(const std::function<void(PlayerTransaction&)>& work);

    int SchemaVersion();

  private:
    // The store's lock with the file's write lock taken (BEGIN IMMEDIATE).
    std::unique_lock<std::mutex> BeginWrite();

    const std::chrono::milliseconds m_BusyTimeout;
    std::mutex m_Mutex;
    std::unique_ptr<SqliteDatabase> m_Db;  // declared before the statements, which must go first
    PlayerStatements m_Statements;
};

}  // namespace gameserver
