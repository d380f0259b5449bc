/*
 * Runs a prepared statement through libpq behind the step-by-step interface of StoreStatement.
 * Bound values collect as text; the first Step sends them and keeps the whole result, and later
 * steps only advance the row index that the Column methods read at. Reset must come before a new
 * run, since otherwise Step keeps walking the old result.
 */
#include "gameserver/postgres_statement.h"

#include <fmt/format.h>

#include <cctype>
#include <charconv>
#include <cstring>

#include "gameserver/storage_error.h"

namespace gameserver {
namespace {

// "?1" is "$1" to PostgreSQL. The statements hold no "?" elsewhere.
std::string WithDollarParameters(std::string_view sql) {
    std::string text(sql);
    for (std::size_t i = 0; i + 1 < text.size(); ++i) {
        if (text[i] == '?' && std::isdigit(static_cast<unsigned char>(text[i + 1])) != 0) {
            text[i] = '$';
        }
    }
    return text;
}

}  // namespace

PostgresStatement::PostgresStatement(PostgresConnection& connection, std::string name, std::string_view sql)
    : m_Connection(connection), m_Name(std::move(name)) {
    m_Connection.Prepare(m_Name, WithDollarParameters(sql));
}

PostgresStatement& PostgresStatement::Reset() {
    m_Parameters.clear();
    m_Result.reset();
    m_Row = 0;
    return *this;
}

PostgresStatement& PostgresStatement::Bind(int index, std::int64_t value) {
    return Bind(index, std::to_string(value));
}

PostgresStatement& PostgresStatement::Bind(int index, std::string_view value) {
    // PostgreSQL's texts cannot hold one, and libpq would cut the value there.
    if (value.find('\0') != std::string_view::npos) {
        throw StorageError(fmt::format("parameter {} holds a NUL character", index));
    }
    // Indexes count from 1. Binding parameter 3 first grows the list to three entries, and the
    // first two stay empty texts until they are bound.
    const auto slot = static_cast<std::size_t>(index - 1);
    if (m_Parameters.size() <= slot) {
        m_Parameters.resize(slot + 1);
    }
    m_Parameters[slot] = std::string(value);
    return *this;
}

bool PostgresStatement::Step() {
    if (m_Result == nullptr) {
        m_Result = m_Connection.RunPrepared(m_Name, m_Parameters);
    } else {
        ++m_Row;
    }
    return m_Row < PQntuples(m_Result.get());
}

std::int64_t PostgresStatement::ColumnInt(int index) const {
    const char* text = PQgetvalue(m_Result.get(), m_Row, index);
    std::int64_t value = 0;
    const char* end = text + std::strlen(text);
    // A NULL skips the parse and gives 0. For other values the parse must reach the end of the
    // text, so "12a" throws instead of passing as 12.
    if (PQgetisnull(m_Result.get(), m_Row, index) == 0 && std::from_chars(text, end, value).ptr != end) {
        throw StorageError(fmt::format("column {} holds '{}', not an integer", index, text));
    }
    return value;
}

std::string PostgresStatement::ColumnText(int index) const {
    // libpq hands out an empty text for a NULL, so the caller cannot tell the two apart here.
    return PQgetvalue(m_Result.get(), m_Row, index);
}

}  // namespace gameserver
