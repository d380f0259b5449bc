// One prepared statement of a player store: bind by position, step through rows, reset for reuse.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace gameserver {

class StoreStatement {
  public:
    virtual ~StoreStatement() = default;

    // Clears the previous run's bindings and rows; call before binding a new run.
    virtual StoreStatement& Reset() = 0;
    // Parameters are numbered from 1.
    virtual StoreStatement& Bind(int index, std::int64_t value) = 0;
    virtual StoreStatement& Bind(int index, std::string_view value) = 0;

    // Runs the statement at the first call after a reset; true while a row is available, false when
    // done. Throws StorageError on failure.
    virtual bool Step() = 0;
    // Runs a statement to its end, its rows unread.
    void Run() {
        while (Step()) {
        }
    }

    // Columns of the current row, numbered from 0.
    virtual std::int64_t ColumnInt(int index) const = 0;
    virtual std::string ColumnText(int index) const = 0;
};

}  // namespace gameserver
