// Read-only look-ups of the game's tunable values in the "DictionaryInfo" table.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "core/zv_instance.h"
#include "data/tables/gm_dictionary_info.h"

namespace zorvek {

// Reads the table through DataTableSource.
class DictionaryDao : public ZVInstance<DictionaryDao> {
  public:
    // The first row in table order whose Key is exactly key; null when there is none or the
    // table is not loaded.
    const GMDictionaryInfo* FindDictionaryInfo(std::string_view key) const;
    std::optional<std::string> GetString(std::string_view key) const;
    // The row's Value as an integer. A missing row or a value that is not an integer throws
    // std::invalid_argument naming the key.
    int GetInt(std::string_view key) const;

  private:
    friend class ZVInstance<DictionaryDao>;
    DictionaryDao() = default;
};

}  // namespace zorvek
