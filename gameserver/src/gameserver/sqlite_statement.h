// One prepared SQLite statement: bind by position, step through rows, reset for reuse.
#pragma once

#include <sqlite3.h>

#include <cstdint>
#include <string>
#include <string_view>

#include "gameserver/store_statement.h"

namespace gameserver {

class SqliteStatement : public StoreStatement {
  public:
    SqliteStatement(sqlite3* db, std::string_view sql);
    ~SqliteStatement() override;
    SqliteStatement(const SqliteStatement&) = delete;
    SqliteStatement& operator=(const SqliteStatement&) = delete;

    SqliteStatement& Reset() override;
    SqliteStatement& Bind(int index, std::int64_t value) override;
    SqliteStatement& Bind(int index, std::string_view value) override;

    bool Step() override;
    // Runs the statement to its end, but false at once, with nothing done, when another connection
    // holds the lock it needs (SQLITE_BUSY).
    bool TryRun();

    std::int64_t ColumnInt(int index) const override;
    std::string ColumnText(int index) const override;

  private:
    // True for a row, false when done; throws StorageError for any other result of a step.
    bool Advance(int result);

    sqlite3* m_Db = nullptr;
    sqlite3_stmt* m_Statement = nullptr;
};

}  // namespace gameserver
