// One open SQLite database file, closed when the object goes.
#pragma once

#include <sqlite3.h>

#include <string>
#include <string_view>

#include "gameserver/sql_session.h"

namespace gameserver {

class SqliteDatabase : public SqlSession {
  public:
    // Opens (creating if needed) the file. Throws StorageError when it cannot.
    explicit SqliteDatabase(const std::string& path);
    ~SqliteDatabase() override;
    SqliteDatabase(const SqliteDatabase&) = delete;
    SqliteDatabase& operator=(const SqliteDatabase&) = delete;

    // Schema, pragmas, transaction control.
    void Execute(std::string_view sql) override;
    // A pragma or a query.
    std::string QueryText(std::string_view sql) override;

    sqlite3* Handle() const { return m_Db; }

  private:
    sqlite3* m_Db = nullptr;
};

}  // namespace gameserver
