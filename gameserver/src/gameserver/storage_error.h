// The error the storage layer throws when the database refuses an operation.
#pragma once

#include <stdexcept>
#include <string>

namespace gameserver {

class StorageError : public std::runtime_error {
  public:
    // `conflict`: the operation lost a race with another transaction (a serialization failure, a
    // deadlock, a unique key taken meanwhile); the same transaction run again may succeed.
    explicit StorageError(const std::string& what, bool conflict = false)
        : std::runtime_error(what), m_Conflict(conflict) {}

    bool IsConflict() const { return m_Conflict; }

  private:
    bool m_Conflict = false;
};

}  // namespace gameserver
