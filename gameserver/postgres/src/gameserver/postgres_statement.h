// One prepared statement on a PostgreSQL connection, with the player store's statement interface.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "gameserver/postgres_connection.h"
#include "gameserver/store_statement.h"

namespace gameserver {

class PostgresStatement : public StoreStatement {
  public:
    // Prepares `sql`, its parameters written ?1, ?2, ... as for SQLite, under `name`, which no other
    // statement of the connection has. Throws StorageError.
    PostgresStatement(PostgresConnection& connection, std::string name, std::string_view sql);

    PostgresStatement& Reset() override;
    PostgresStatement& Bind(int index, std::int64_t value) override;
    PostgresStatement& Bind(int index, std::string_view value) override;

    // Runs the statement, all its rows coming at once, at the first step; each later step moves to the
    // next row.
    bool Step() override;

    std::int64_t ColumnInt(int index) const override;
    std::string ColumnText(int index) const override;

  private:
    PostgresConnection& m_Connection;
    std::string m_Name;
    std::vector<std::string> m_Parameters;
    PostgresResult m_Result{nullptr, &PQclear};
    int m_Row = 0;
};

}  // namespace gameserver
