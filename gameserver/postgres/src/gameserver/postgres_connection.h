// One connection to a PostgreSQL database through libpq, closed when the object goes.
#pragma once

#include <libpq-fe.h>

#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "gameserver/sql_session.h"
#include "gameserver/store_address.h"

namespace gameserver {

// A statement's result, freed when it goes.
using PostgresResult = std::unique_ptr<PGresult, decltype(&PQclear)>;

class PostgresConnection : public SqlSession {
  public:
    // Connects to the database of the URI; a statement then waits at most `lockTimeout` for a lock
    // another transaction holds. Throws StorageError, naming the address with its password masked.
    PostgresConnection(const StoreAddress& address, std::chrono::milliseconds lockTimeout);
    ~PostgresConnection() override;
    PostgresConnection(const PostgresConnection&) = delete;
    PostgresConnection& operator=(const PostgresConnection&) = delete;

    void Execute(std::string_view sql) override;
    std::string QueryText(std::string_view sql) override;

    // Runs `work` in one transaction: committed when it returns, rolled back when it throws (and the
    // exception passed on).
    void InTransaction(const std::function<void()>& work);

    // Prepares `sql`, its parameters written $1, $2, ..., under `name`.
    void Prepare(const std::string& name, std::string_view sql);
    // Runs the statement prepared as `name` with its parameters as text.
    PostgresResult RunPrepared(const std::string& name, const std::vector<std::string>& parameters);

    // False once the server is gone or a transaction was left open; such a connection is dropped.
    bool Usable() const;

  private:
    // The result when it succeeded; otherwise throws StorageError saying what `doing` was and why,
    // marked a conflict when another transaction won a race.
    PostgresResult Checked(PGresult* result, std::string_view doing);

    PGconn* m_Connection = nullptr;
};

}  // namespace gameserver
