// The error the storage layer throws when the database refuses an operation.
#pragma once

#include <stdexcept>
#include <string>

namespace gameserver {

class StorageError : public std::runtime_error {
  public:
    explicit StorageError(const std::string& what) : std::runtime_error(what) {}
};

}  // namespace gameserver
