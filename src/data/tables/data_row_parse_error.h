// Thrown by row parsing when a row cannot be read; the data-table module reports its text.
#pragma once

#include <stdexcept>

namespace zorvek {

class DataRowParseError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

}  // namespace zorvek
