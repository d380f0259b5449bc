/*
 * Owns one SQLite connection and runs fixed SQL on it, turning SQLite's error codes into
 * StorageError with its message.
 */
#include "gameserver/sqlite_database.h"

#include <fmt/format.h>

#include "gameserver/sqlite_statement.h"
#include "gameserver/storage_error.h"

namespace gameserver {

SqliteDatabase::SqliteDatabase(const std::string& path) {
    // The store serialises access itself, so SQLite's own per-call mutex is not needed.
    const int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX;
    if (sqlite3_open_v2(path.c_str(), &m_Db, flags, nullptr) != SQLITE_OK) {
        // A failed open usually still yields a handle, which holds the reason and must be closed
        // here: the destructor does not run when the constructor throws.
        const std::string reason = m_Db != nullptr ? sqlite3_errmsg(m_Db) : "out of memory";
        sqlite3_close(m_Db);
        m_Db = nullptr;
        throw StorageError(fmt::format("cannot open database '{}': {}", path, reason));
    }
    sqlite3_extended_result_codes(m_Db, 1);
}

SqliteDatabase::~SqliteDatabase() {
    sqlite3_close_v2(m_Db);
}

void SqliteDatabase::Execute(std::string_view sql) {
    char* error = nullptr;
    // sqlite3_exec needs a terminated string, which a string_view does not promise.
    const std::string text(sql);
    if (sqlite3_exec(m_Db, text.c_str(), nullptr, nullptr, &error) != SQLITE_OK) {
        // Copied before the free, since SQLite allocated the message.
        const std::string reason = error != nullptr ? error : sqlite3_errmsg(m_Db);
        sqlite3_free(error);
        throw StorageError(fmt::format("'{}' failed: {}", sql, reason));
    }
}

std::string SqliteDatabase::QueryText(std::string_view sql) {
    SqliteStatement statement(m_Db, sql);
    // Only the first row is stepped to; the statement ends with this call.
    return statement.Step() ? statement.ColumnText(0) : std::string();
}

}  // namespace gameserver
