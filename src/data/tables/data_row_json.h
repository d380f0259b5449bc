// The JSON form of a row: "Id" first, then the fields by name in column order.
#pragma once

#include <nlohmann/json.hpp>

#include "data/tables/data_row_base.h"

namespace zorvek {

class DataRowJson {
  public:
    // Int lists become arrays; floats keep their shortest text ("0.8", not 0.800000011920929).
    static nlohmann::ordered_json ToJson(const DataRowBase& row);
};

}  // namespace zorvek
