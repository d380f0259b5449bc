/*
 * Opens one connection, prepares the statements on it and lends them to a unit of work that runs
 * inside a transaction of that connection.
 */
#include "gameserver/postgres_session.h"

#include <memory>
#include <string>

#include "gameserver/postgres_statement.h"

namespace gameserver {

PostgresSession::PostgresSession(const StoreAddress& address, std::chrono::milliseconds lockTimeout)
    : m_Connection(address, lockTimeout),
      m_Statements(
          [this](std::string_view sql) {
              // The counter yields s0, s1, s2 and so on, so no two statements made by this factory
              // share a name.
              return std::make_unique<PostgresStatement>(m_Connection, "s" + std::to_string(m_Prepared++),
                                                         sql);
          },
          SqlDialect::Postgres) {}

void PostgresSession::Transact(const std::function<void(PlayerTransaction&)>& work) {
    m_Connection.InTransaction([&] {
        PlayerTransaction transaction(m_Statements);
        work(transaction);
    });
}

}  // namespace gameserver
