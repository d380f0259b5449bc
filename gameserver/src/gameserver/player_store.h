// The server's SQLite storage of players and the balance ledger, safe to share between threads.
#pragma once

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

    // Opens or creates the file, switches it to WAL and brings the schema up to date. Throws
    // StorageError when the file cannot be used (or was written by a newer server).
    explicit PlayerStore(const std::string& path);

    // Runs `work` inside one write transaction, one caller at a time: committed when it returns,
    // rolled back when it throws (and the exception passed on).
    void Transact(const std::function<void(PlayerTransaction&)>& work);

    int SchemaVersion();

  private:
    std::mutex m_Mutex;
    std::unique_ptr<SqliteDatabase> m_Db;  // declared before the statements, which must go first
    PlayerStatements m_Statements;
};

}  // namespace gameserver
