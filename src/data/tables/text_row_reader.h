// Reads the columns of one text row in order: split at DataSplitSeparators, trimmed of DataTrimSeparators.
#pragma once

#include <cstddef>
#include <string_view>

#include "data/tables/data_field_traits.h"

namespace zorvek {

class TextRowReader {
  public:
    // columnCount is how many columns the row type reads, for the message when the row has fewer.
    TextRowReader(std::string_view row, std::size_t columnCount) : m_Rest(row), m_ColumnCount(columnCount) {}

    // Passes over a column the row type ignores.
    void Skip() { NextColumn(); }

    // Parses the next column into value; throws DataRowParseError when it is missing or does not parse.
    template <typename T>
    void Read(std::string_view fieldName, T& value) {
        const std::string_view cell = NextColumn();
        if (!DataFieldTraits<T>::FromText(cell, value))
            ThrowBadCell(fieldName, DataFieldTraits<T>::TypeName, cell);
    }

  private:
    std::string_view NextColumn();
    [[noreturn]] void ThrowBadCell(std::string_view fieldName, std::string_view typeName,
                                   std::string_view cell) const;

    std::string_view m_Rest;
    bool m_Exhausted = false;
    std::size_t m_ColumnsTaken = 0;
    std::size_t m_ColumnCount = 0;
};

}  // namespace zorvek
