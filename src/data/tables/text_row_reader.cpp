/*
 * Cuts one row of text into columns from left to right. Each call to NextColumn moves the shared
 * position on, and a missing or unparsable column ends in a DataRowParseError.
 */
#include "data/tables/text_row_reader.h"

#include <fmt/format.h>

#include "data/tables/data_row_parse_error.h"
#include "data/tables/data_table_extension.h"

namespace zorvek {

std::string_view TextRowReader::NextColumn() {
    if (m_Exhausted) {
        throw DataRowParseError(
            fmt::format("The row has {0} columns, {1} are needed.", m_ColumnsTaken, m_ColumnCount));
    }
    ++m_ColumnsTaken;
    const std::size_t separator = m_Rest.find(DataTableExtension::DataSplitSeparators[0]);
    const std::string_view column = m_Rest.substr(0, separator);
    // No separator is left after the last column, so a row ending in one still yields a final
    // empty column.
    if (separator == std::string_view::npos) {
        m_Exhausted = true;
    } else {
        m_Rest.remove_prefix(separator + 1);
    }
    return DataTableExtension::TrimColumn(column);
}

void TextRowReader::ThrowBadCell(std::string_view fieldName, std::string_view typeName,
                                 std::string_view cell) const {
    // NextColumn has already counted this cell, so minus 1 gives its zero-based index.
    throw DataRowParseError(fmt::format("Column {0} ({1}) is not a valid {2}: '{3}'.", m_ColumnsTaken - 1,
                                        fieldName, typeName, cell));
}

}  // namespace zorvek
