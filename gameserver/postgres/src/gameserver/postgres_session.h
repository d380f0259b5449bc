// One connection of the PostgreSQL player store with the store's statements prepared on it.
#pragma once

#include <functional>

#include "gameserver/player_statements.h"
#include "gameserver/player_transaction.h"
#include "gameserver/postgres_connection.h"

namespace gameserver {

class PostgresSession {
  public:
    // Connects and prepares the statements; the schema must be there already. Throws StorageError.
    PostgresSession(const StoreAddress& address, std::chrono::milliseconds lockTimeout);

    // Runs `work` in one transaction on this connection.
    void Transact(const std::function<void(PlayerTransaction&)>& work);

    PostgresConnection& Connection() { return m_Connection; }

  private:
    PostgresConnection m_Connection;  // declared before the statements, which must go first
    int m_Prepared = 0;
    PlayerStatements m_Statements;
};

}  // namespace gameserver
