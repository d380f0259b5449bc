// How each kind of row field is read from a text cell and from a binary row.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "data/tables/binary_row_reader.h"
#include "data/tables/data_row_parse_error.h"
#include "data/tables/data_table_extension.h"
#include "data/tables/int_list.h"

namespace zorvek {

// Specialised for the supported field types only: int, float, bool, string and int list.
template <typename T>
struct DataFieldTraits;

// FromText leaves value unchanged and returns false when the cell does not parse. FromBinary has
// no result to check; a row that ends too early throws from the reader.
template <>
struct DataFieldTraits<int> {
    static constexpr std::string_view TypeName = "int";
    static bool FromText(std::string_view cell, int& value) {
        const auto parsed = DataTableExtension::ParseInt(cell);
        if (parsed) value = *parsed;
        return parsed.has_value();
    }
    static void FromBinary(BinaryRowReader& reader, int& value) { value = reader.ReadInt32(); }
};

// The binary form carries the float's bit pattern, so a value read that way does not pass through
// decimal text.
template <>
struct DataFieldTraits<float> {
    static constexpr std::string_view TypeName = "float";
    static bool FromText(std::string_view cell, float& value) {
        const auto parsed = DataTableExtension::ParseFloat(cell);
        if (parsed) value = *parsed;
        return parsed.has_value();
    }
    static void FromBinary(BinaryRowReader& reader, float& value) { value = reader.ReadFloat(); }
};

template <>
struct DataFieldTraits<bool> {
    static constexpr std::string_view TypeName = "bool";
    static bool FromText(std::string_view cell, bool& value) {
        const auto parsed = DataTableExtension::ParseBool(cell);
        if (parsed) value = *parsed;
        return parsed.has_value();
    }
    // Any byte other than 0 reads as true.
    static void FromBinary(BinaryRowReader& reader, bool& value) { value = reader.ReadBool(); }
};

// Text is taken exactly as it stands, blanks included, so FromText cannot refuse a cell and an
// empty one gives an empty string.
template <>
struct DataFieldTraits<std::string> {
    static constexpr std::string_view TypeName = "string";
    static bool FromText(std::string_view cell, std::string& value) {
        value.assign(cell);
        return true;
    }
    // The copy matters: ReadString returns a view that is valid only while the row's buffer is.
    static void FromBinary(BinaryRowReader& reader, std::string& value) { value.assign(reader.ReadString()); }
};

// Keeps the source text beside the parsed values. Text is assigned before parsing, so it already
// holds the new cell when FromText returns false.
template <>
struct DataFieldTraits<IntList> {
    static constexpr std::string_view TypeName = "int list";
    static bool FromText(std::string_view cell, IntList& list) {
        list.Text.assign(cell);
        return DataTableExtension::ParseIntList(cell, list.Values);
    }
    // Stored as the cell's text.
    static void FromBinary(BinaryRowReader& reader, IntList& list) {
        const std::string_view text = reader.ReadString();
        list.Text.assign(text);
        // The text goes through the same parser as a table cell. With no bool to return, a bad
        // list is reported by an exception that quotes the text.
        if (!DataTableExtension::ParseIntList(text, list.Values)) {
            throw DataRowParseError("An int list is not valid: '" + std::string(text) + "'.");
        }
    }
};

}  // namespace zorvek
