// One prepared SQLite statement: bind by position, step through rows, reset for reuse.
#pragma once

#include <sqlite3.h>

#include <cstdint>
#include <string>
#include <string_view>

namespace gameserver {

class SqliteStatement {
  public:
    SqliteStatement(sqlite3* db, std::string_view sql);
    ~SqliteStatement();
    SqliteStatement(const SqliteStatement&) = delete;
    SqliteStatement& operator=(const SqliteStatement&) = delete;

    // Clears the previous run's bindings and state; call before binding a new run.
    SqliteStatement& Reset();
    // Parameters are numbered from 1.
    SqliteStatement& Bind(int index, std::int64_t value);
    SqliteStatement& Bind(int index, std::string_view value);

    // True while a row is available; false when done. Throws StorageError on failure.
    bool Step();
    // Runs a statement that returns no rows.
    void Run();
    // The same, but false at once, with nothing done, when another connection holds the lock it
    // needs (SQLITE_BUSY).
    bool TryRun();

    // Columns are numbered from 0.
    std::int64_t ColumnInt(int index) const;
    std::string ColumnText(int index) const;

  private:
    // True for a row, false when done; throws StorageError for any other result of a step.
    bool Advance(int result);

    sqlite3* m_Db = nullptr;
    sqlite3_stmt* m_Statement = nullptr;
};

}  // namespace gameserver
