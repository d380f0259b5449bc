#include "gameserver/postgres_connection.h"

#include <fmt/format.h>

#include <array>

#include "gameserver/storage_error.h"

namespace gameserver {
namespace {

// The SQLSTATEs of losing a race with another transaction: a serialization failure, a deadlock, and
// a unique key another transaction took between this one's check and its insert. Run again, the
// transaction finds the winner's row and answers as the rules say.
constexpr std::array<std::string_view, 3> kConflictStates = {"40001", "40P01", "23505"};

bool IsConflict(const char* state) {
    for (std::string_view conflict : kConflictStates) {
        if (state != nullptr && conflict == state) {
            return true;
        }
    }
    return false;
}

// libpq's messages end with a line break.
std::string Trimmed(const char* message) {
    std::string text = message != nullptr ? message : "";
    while (!text.empty() && (text.back() == '\n' || text.back() == ' ')) {
        text.pop_back();
    }
    return text;
}

}  // namespace

PostgresConnection::PostgresConnection(const StoreAddress& address, std::chrono::milliseconds lockTimeout) {
    // The URI's own settings apply; these fill in what it leaves out.
    const std::array<const char*, 4> keywords = {"dbname", "fallback_application_name", "client_encoding",
                                                 nullptr};
    const std::array<const char*, 4> values = {address.mTarget.c_str(), "zorvek-server", "UTF8", nullptr};
    m_Connection = PQconnectdbParams(keywords.data(), values.data(), 1);
    if (PQstatus(m_Connection) != CONNECTION_OK) {
        // A URI libpq cannot read is quoted back in its message: never with the password.
        const std::string reason = MaskPassword(Trimmed(PQerrorMessage(m_Connection)));
        PQfinish(m_Connection);
        m_Connection = nullptr;
        throw StorageError(fmt::format("cannot connect to {}: {}", address.Masked(), reason));
    }
    Execute(fmt::format("SET lock_timeout = {}; SET client_min_messages = warning", lockTimeout.count()));
}

PostgresConnection::~PostgresConnection() {
    PQfinish(m_Connection);
}

PostgresResult PostgresConnection::Checked(PGresult* result, std::string_view doing) {
    PostgresResult owned(result, &PQclear);
    const ExecStatusType status = PQresultStatus(result);
    if (result != nullptr && (status == PGRES_COMMAND_OK || status == PGRES_TUPLES_OK)) {
        return owned;
    }
    // The primary message only: the detail may quote a key's value (a device id, an open id), which
    // the request log must not hold.
    const char* primary = result != nullptr ? PQresultErrorField(result, PG_DIAG_MESSAGE_PRIMARY) : nullptr;
    const std::string reason = Trimmed(primary != nullptr ? primary : PQerrorMessage(m_Connection));
    throw StorageError(fmt::format("{} failed: {}", doing, reason),
                       result != nullptr && IsConflict(PQresultErrorField(result, PG_DIAG_SQLSTATE)));
}

void PostgresConnection::Execute(std::string_view sql) {
    const std::string text(sql);
    Checked(PQexec(m_Connection, text.c_str()), fmt::format("'{}'", sql));
}

std::string PostgresConnection::QueryText(std::string_view sql) {
    const std::string text(sql);
    const PostgresResult result = Checked(PQexec(m_Connection, text.c_str()), fmt::format("'{}'", sql));
    return PQntuples(result.get()) > 0 ? PQgetvalue(result.get(), 0, 0) : "";
}

void PostgresConnection::InTransaction(const std::function<void()>& work) {
    Execute("BEGIN");
    try {
        work();
        Execute("COMMIT");
    } catch (...) {
        if (PQtransactionStatus(m_Connection) != PQTRANS_IDLE) {
            try {
                Execute("ROLLBACK");
            } catch (const StorageError&) {
                // The connection is gone, and the transaction with it; the first failure is the one
                // to report.
            }
        }
        throw;
    }
}

void PostgresConnection::Prepare(const std::string& name, std::string_view sql) {
    const std::string text(sql);
    Checked(PQprepare(m_Connection, name.c_str(), text.c_str(), 0, nullptr),
            fmt::format("preparing '{}'", sql));
}

PostgresResult PostgresConnection::RunPrepared(const std::string& name,
                                               const std::vector<std::string>& parameters) {
    std::vector<const char*> values;
    values.reserve(parameters.size());
    for (const std::string& parameter : parameters) {
        values.push_back(parameter.c_str());
    }
    return Checked(PQexecPrepared(m_Connection, name.c_str(), static_cast<int>(values.size()), values.data(),
                                  nullptr, nullptr, 0),
                   "statement");
}

bool PostgresConnection::Usable() const {
    return PQstatus(m_Connection) == CONNECTION_OK && PQtransactionStatus(m_Connection) == PQTRANS_IDLE;
}

}  // namespace gameserver
