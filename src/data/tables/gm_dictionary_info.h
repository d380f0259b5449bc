// One key/value entry of the game's tunable values.
#pragma once

#include <string>
#include <tuple>

#include "data/tables/data_row.h"

namespace zorvek {

class GMDictionaryInfo : public DataRow<GMDictionaryInfo> {
  public:
    std::string Key;    // unique by convention only: look-ups take the first row in file order
    std::string Value;  // read as text or as an integer

    static constexpr auto Fields() {
        return std::tuple{DataRowField{"Key", &GMDictionaryInfo::Key},
                          DataRowField{"Value", &GMDictionaryInfo::Value}};
    }
};

}  // namespace zorvek
