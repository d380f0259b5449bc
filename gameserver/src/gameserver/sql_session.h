// A connection to a store's database that runs fixed SQL: the schema, its migrations, transaction
// control.
#pragma once

#include <string>
#include <string_view>

namespace gameserver {

class SqlSession {
  public:
    virtual ~SqlSession() = default;

    // Runs fixed SQL text, possibly several statements; never outside input. Throws StorageError.
    virtual void Execute(std::string_view sql) = 0;
    // Runs a query and returns its first row's first column as text; empty without a row or for NULL.
    virtual std::string QueryText(std::string_view sql) = 0;
};

}  // namespace gameserver
