// The game's row types, found by their full class names ("Zorvek.GMSound").
#pragma once

#include <span>
#include <string_view>

#include "framework/data_table/data_row_type.h"

namespace zorvek {

class DataRowRegistry {
  public:
    // The row type of that exact full name, or nullptr.
    static const framework::DataRowType* Find(std::string_view className);
    // Every row type, in name order.
    static std::span<const framework::DataRowType> All();
};

}  // namespace zorvek
