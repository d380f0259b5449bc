/*
 * Wraps one prepared statement over the SQLite C API and turns its error codes into StorageError.
 * A run goes Reset, Bind, then Step until it returns false, with columns read while a row is
 * current. Step and TryRun share Advance, which sorts result codes.
 */
#include "gameserver/sqlite_statement.h"

#include <fmt/format.h>

#include "gameserver/storage_error.h"

namespace gameserver {

SqliteStatement::SqliteStatement(sqlite3* db, std::string_view sql) : m_Db(db) {
    // The length is passed because a string_view need not end in a zero byte.
    if (sqlite3_prepare_v3(db, sql.data(), static_cast<int>(sql.size()), SQLITE_PREPARE_PERSISTENT,
                           &m_Statement, nullptr) != SQLITE_OK) {
        throw StorageError(fmt::format("cannot prepare '{}': {}", sql, sqlite3_errmsg(db)));
    }
}

SqliteStatement::~SqliteStatement() {
    sqlite3_finalize(m_Statement);
}

SqliteStatement& SqliteStatement::Reset() {
    // The result is ignored since it only repeats the failure of the last step. sqlite3_reset
    // keeps bindings, so they are cleared separately; a parameter not bound again reads as NULL.
    sqlite3_reset(m_Statement);
    sqlite3_clear_bindings(m_Statement);
    return *this;
}

SqliteStatement& SqliteStatement::Bind(int index, std::int64_t value) {
    if (sqlite3_bind_int64(m_Statement, index, value) != SQLITE_OK) {
        throw StorageError(fmt::format("cannot bind parameter {}: {}", index, sqlite3_errmsg(m_Db)));
    }
    return *this;
}

SqliteStatement& SqliteStatement::Bind(int index, std::string_view value) {
    // SQLITE_TRANSIENT makes SQLite copy the bytes, so the caller's text may go away before the
    // step.
    if (sqlite3_bind_text(m_Statement, index, value.data(), static_cast<int>(value.size()),
                          SQLITE_TRANSIENT) != SQLITE_OK) {
        throw StorageError(fmt::format("cannot bind parameter {}: {}", index, sqlite3_errmsg(m_Db)));
    }
    return *this;
}

bool SqliteStatement::Step() {
    return Advance(sqlite3_step(m_Statement));
}

bool SqliteStatement::Advance(int rc) {
    if (rc == SQLITE_ROW) {
        return true;
    }
    if (rc == SQLITE_DONE) {
        return false;
    }
    throw StorageError(fmt::format("statement failed: {}", sqlite3_errmsg(m_Db)));
}

bool SqliteStatement::TryRun() {
    int rc = sqlite3_step(m_Statement);
    // The low byte is the primary code, so extended busy codes match too: 517 & 0xFF is 5,
    // SQLITE_BUSY. Only the first step is treated this way; a busy result later throws from
    // Advance.
    if ((rc & 0xFF) == SQLITE_BUSY) {
        sqlite3_reset(m_Statement);
        return false;
    }
    while (Advance(rc)) {
        rc = sqlite3_step(m_Statement);
    }
    return true;
}

std::int64_t SqliteStatement::ColumnInt(int index) const {
    return sqlite3_column_int64(m_Statement, index);
}

std::string SqliteStatement::ColumnText(int index) const {
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(m_Statement, index));
    // Asked for after the text, so that it counts the bytes of the UTF-8 form. A NULL column gives
    // an empty string.
    const int size = sqlite3_column_bytes(m_Statement, index);
    return text == nullptr ? std::string() : std::string(text, static_cast<std::size_t>(size));
}

}  // namespace gameserver
