/*
 * Looks up dictionary rows by key and builds the text and integer reads on that one search. A
 * missing row is an empty optional for GetString but an exception for GetInt.
 */
#include "data/store/dictionary_dao.h"

#include <fmt/format.h>

#include <stdexcept>

#include "data/store/data_table_source.h"
#include "data/store/stored_number.h"

namespace zorvek {

const GMDictionaryInfo* DictionaryDao::FindDictionaryInfo(std::string_view key) const {
    const auto* table = DataTableSource::Table<GMDictionaryInfo>();
    if (table == nullptr) {
        return nullptr;
    }
    return table->GetDataRow([key](const GMDictionaryInfo& row) { return row.Key == key; });
}

std::optional<std::string> DictionaryDao::GetString(std::string_view key) const {
    const GMDictionaryInfo* row = FindDictionaryInfo(key);
    if (row == nullptr) {
        return std::nullopt;
    }
    // Copies the text, so the result stays valid after the tables are replaced.
    return row->Value;
}

int DictionaryDao::GetInt(std::string_view key) const {
    const GMDictionaryInfo* row = FindDictionaryInfo(key);
    if (row == nullptr) {
        throw std::invalid_argument(fmt::format("The dictionary table has no row '{}'.", key));
    }
    return StoredNumber::ToInt(row->Value, key);
}

}  // namespace zorvek
