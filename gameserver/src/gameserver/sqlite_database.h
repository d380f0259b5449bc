// One open SQLite database file, closed when the object goes.
#pragma once

#include <sqlite3.h>

#include <string>
#include <string_view>

namespace gameserver {

class SqliteDatabase {
  public:
    // Opens (creating if needed) the file. Throws StorageError when it cannot.
    explicit SqliteDatabase(const std::string& path);
    ~SqliteDatabase();
    SqliteDatabase(const SqliteDatabase&) = delete;
    SqliteDatabase& operator=(const SqliteDatabase&) = delete;

    // Runs fixed SQL text (schema, pragmas, transaction control); never outside input.
    void Execute(std::string_view sql);
    // Runs a pragma and returns its first result column as text.
    std::string QueryText(std::string_view sql);

    sqlite3* Handle() const { return m_Db; }

  private:
    sqlite3* m_Db = nullptr;
};

}  // namespace gameserver
