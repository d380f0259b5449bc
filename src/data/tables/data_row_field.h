// One field of a row type: its column name and the member it fills.
#pragma once

#include <string_view>

namespace zorvek {

// Row types list their fields once, in column order, as a tuple of these (a static Fields() function);
// text and binary parsing, binary writing and the JSON dump all walk that one list.
template <typename Row, typename T>
struct DataRowField {
    std::string_view name;
    T Row::*member;
};

// Spelled out for compilers without class template argument deduction for aggregates (clang 14).
template <typename Row, typename T>
DataRowField(std::string_view, T Row::*) -> DataRowField<Row, T>;

}  // namespace zorvek
