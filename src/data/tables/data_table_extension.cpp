/*
 * Resolves table names into load requests and converts cell text into values. A load runs through
 * PrepareLoadDataTable, which calls ResolveDataTable and logs its warning on failure; only a valid
 * request reaches the component, and CreateDataTable later builds the table from that request and
 * the content. The cell parsers share a few local helpers that trim, drop a plus sign and demand
 * that the whole text be consumed. Composite cells are split at commas and send each component
 * through ParseInt or ParseFloat, so they accept the same number forms.
 */
#include "data/tables/data_table_extension.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cstddef>
#include <system_error>
#include <tuple>
#include <utility>

#include "data/tables/asset_utility.h"
#include "data/tables/data_row_registry.h"
#include "engine/log.h"
#include "framework/data_table/data_table_component.h"

namespace zorvek {

namespace {

constexpr std::string_view kInvalidName = "Data table name is invalid.";
constexpr std::array<char, 6> kBlanks = {' ', '\t', '\n', '\v', '\f', '\r'};

// The cell without the leading and trailing characters of `set`. A loop over the ends, as most
// cells have nothing to trim and a search per character costs more than the cell's parse.
template <std::size_t N>
std::string_view TrimOf(std::string_view cell, const std::array<char, N>& set) {
    const auto inSet = [&set](char c) { return std::find(set.begin(), set.end(), c) != set.end(); };
    std::size_t first = 0;
    std::size_t last = cell.size();
    while (first < last && inSet(cell[first])) ++first;
    while (last > first && inSet(cell[last - 1])) --last;
    // A cell made only of trimmed characters ends with first equal to last and gives an empty
    // view. The result points into the caller's text and must not outlive it.
    return cell.substr(first, last - first);
}

std::string_view TrimBlanks(std::string_view cell) {
    return TrimOf(cell, kBlanks);
}

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

// Drops an explicit "+" (std::from_chars takes only "-"), keeping "+-1" invalid.
std::string_view DropPlus(std::string_view number) {
    // "+5" becomes "5". A lone "+" is kept, and so is "+-1", which from_chars then refuses;
    // dropping the sign there would let it pass as -1.
    if (number.size() > 1 && number.front() == '+' && number[1] != '-') number.remove_prefix(1);
    return number;
}

template <typename T>
std::optional<T> ParseWhole(std::string_view number) {
    T value{};
    const auto [end, error] = std::from_chars(number.data(), number.data() + number.size(), value);
    // Both checks are needed: from_chars stops quietly at the first unusable character, so "12abc"
    // yields 12 without an error, while an out-of-range number reports one.
    if (error != std::errc() || end != number.data() + number.size()) return std::nullopt;
    return value;
}

// Only `text` is folded, and only for ASCII letters, so `word` must be given in lower case.
bool EqualsIgnoreCase(std::string_view text, std::string_view word) {
    return std::equal(text.begin(), text.end(), word.begin(), word.end(), [](char a, char b) {
        return (a >= 'A' && a <= 'Z' ? static_cast<char>(a - 'A' + 'a') : a) == b;
    });
}

// Splits at "," and parses the first N components; extra components are ignored.
template <std::size_t N, typename Parse>
bool ParseComponents(std::string_view cell, Parse&& parse) {
    std::size_t start = 0;
    for (std::size_t i = 0; i < N; ++i) {
        // After the last component start is one past the size. For "1,2" with N = 3, start becomes
        // 4 while the size is 3, so the third component fails here. A trailing comma instead
        // leaves start equal to the size and passes an empty component to the parser.
        if (start > cell.size()) return false;
        // With no further comma find gives npos, which min clamps to the end of the cell.
        const std::size_t comma = std::min(cell.find(',', start), cell.size());
        if (!parse(i, cell.substr(start, comma - start))) return false;
        start = comma + 1;
    }
    return true;
}

// A composite of N float components, built in component order.
template <typename T, std::size_t N>
std::optional<T> ParseFloats(std::string_view cell) {
    std::array<float, N> values{};
    const bool parsed = ParseComponents<N>(cell, [&](std::size_t i, std::string_view component) {
        const auto value = DataTableExtension::ParseFloat(component);
        if (value) values[i] = *value;
        return value.has_value();
    });
    if (!parsed) return std::nullopt;
    return std::apply([](auto... components) { return T{components...}; }, values);
}

}  // namespace

DataTableExtension::DataTableRequest DataTableExtension::ResolveDataTable(std::string_view dataTableName,
                                                                          GMLoadType loadType) {
    DataTableRequest request;
    request.dataTableName = dataTableName;
    // Two underscores would make the split between row type and table name ambiguous.
    if (dataTableName.empty() || std::count(dataTableName.begin(), dataTableName.end(), '_') > 1) {
        request.warning = kInvalidName;
        return request;
    }
    const std::size_t underscore = dataTableName.find('_');
    // Without an underscore find gives npos, and substr then takes the whole name: "Sound" and
    // "Sound_Second" both lead to "Zorvek.GMSound".
    request.dataRowClassName =
        std::string(DataRowClassPrefixName) + std::string(dataTableName.substr(0, underscore));
    if (underscore != std::string_view::npos) request.name = dataTableName.substr(underscore + 1);
    request.rowType = DataRowRegistry::Find(request.dataRowClassName);
    // A null rowType is what IsValid tests, so both early returns leave the request invalid, with
    // its asset name and load type still at their defaults.
    if (request.rowType == nullptr) {
        request.warning =
            engine::Log::Format("Can not get data row type with class name '{0}'.", request.dataRowClassName);
        return request;
    }
    // The asset comes from the full table name, not from the row type's part, so tables sharing a
    // row type can have separate assets.
    request.assetName = AssetUtility::GetDataTableAsset(dataTableName, loadType);
    request.loadType = ToDataTableLoadType(loadType);
    return request;
}

std::optional<DataTableExtension::DataTableRequest> DataTableExtension::PrepareLoadDataTable(
    std::string_view dataTableName, GMLoadType loadType) {
    DataTableRequest request = ResolveDataTable(dataTableName, loadType);
    if (!request.IsValid()) {
        engine::Log::Warning("{0}", request.warning);
        return std::nullopt;
    }
    return request;
}

void DataTableExtension::LoadDataTable(framework::DataTableComponent& dataTableComponent,
                                       std::string_view dataTableName, GMLoadType loadType,
                                       std::any userData) {
    const auto request = PrepareLoadDataTable(dataTableName, loadType);
    if (!request) return;
    dataTableComponent.LoadDataTable(*request->rowType, request->dataTableName, request->name,
                                     request->assetName, request->loadType, request->priority,
                                     std::move(userData));
}

// The request must be valid, since its rowType is dereferenced without a check.
framework::DataTableLoadResult DataTableExtension::CreateDataTable(framework::DataTableManager& dataTables,
                                                                   const DataTableRequest& request,
                                                                   std::string_view content) {
    return dataTables.CreateDataTable(*request.rowType, request.name, content, request.loadType);
}

framework::DataTableLoadType DataTableExtension::ToDataTableLoadType(GMLoadType loadType) {
    switch (loadType) {
        case GMLoadType::Text:
            return framework::DataTableLoadType::Text;
        case GMLoadType::Stream:
            return framework::DataTableLoadType::Stream;
        case GMLoadType::Bytes:
        case GMLoadType::OnlyTextInEditor:
            break;
    }
    return framework::DataTableLoadType::Bytes;
}

// Blanks go first so that a plus sign behind them is found: " +12 " gives 12. A blank after the
// sign, as in "+ 12", fails because from_chars skips no whitespace.
std::optional<int> DataTableExtension::ParseInt(std::string_view cell) {
    return ParseWhole<int>(DropPlus(TrimBlanks(cell)));
}

std::optional<float> DataTableExtension::ParseFloat(std::string_view cell) {
    const std::string_view number = DropPlus(TrimBlanks(cell));
    // Decimal notation only: from_chars would also take "inf" and "nan".
    const std::string_view digits = number.starts_with('-') ? number.substr(1) : number;
    // A digit or a point must follow the optional minus, so "-.5" passes while "-inf", "+-1" and
    // an empty cell fail.
    if (digits.empty() || !(IsDigit(digits.front()) || digits.front() == '.')) return std::nullopt;
    return ParseWhole<float>(number);
}

std::optional<bool> DataTableExtension::ParseBool(std::string_view cell) {
    const std::string_view word = TrimBlanks(cell);
    if (EqualsIgnoreCase(word, "true")) return true;
    if (EqualsIgnoreCase(word, "false")) return false;
    return std::nullopt;
}

// On failure `values` keeps the items read before the bad one: "1,,2" returns false with 1 in the
// list. The two separators may be mixed, so "1|2,3" gives 1, 2 and 3.
bool DataTableExtension::ParseIntList(std::string_view cell, std::vector<int>& values) {
    values.clear();
    std::size_t start = 0;
    while (true) {
        const std::size_t separator = std::min(cell.find_first_of(",|", start), cell.size());
        const auto value = ParseInt(cell.substr(start, separator - start));
        if (!value) return false;
        values.push_back(*value);
        // Reaching the end of the cell means this item was the last. After a trailing separator
        // the loop runs once more on an empty item, and ParseInt refuses it.
        if (separator == cell.size()) return true;
        start = separator + 1;
    }
}

// Strips whole runs of quotes at both ends and leaves inner ones. Blanks are not trimmed, so a
// quote behind a blank stays.
std::string_view DataTableExtension::TrimColumn(std::string_view column) {
    return TrimOf(column, DataTrimSeparators);
}

std::optional<engine::Color32> DataTableExtension::ParseColor32(std::string_view cell) {
    std::array<std::uint8_t, 4> channels{};
    const bool parsed = ParseComponents<4>(cell, [&](std::size_t i, std::string_view component) {
        const auto value = ParseInt(component);
        // The range is checked before narrowing, as a cast would wrap 256 to 0.
        if (!value || *value < 0 || *value > 255) return false;
        channels[i] = static_cast<std::uint8_t>(*value);
        return true;
    });
    if (!parsed) return std::nullopt;
    return engine::Color32{channels[0], channels[1], channels[2], channels[3]};
}

std::optional<engine::Color> DataTableExtension::ParseColor(std::string_view cell) {
    return ParseFloats<engine::Color, 4>(cell);
}

std::optional<engine::Quaternion> DataTableExtension::ParseQuaternion(std::string_view cell) {
    return ParseFloats<engine::Quaternion, 4>(cell);
}

std::optional<engine::Rect> DataTableExtension::ParseRect(std::string_view cell) {
    return ParseFloats<engine::Rect, 4>(cell);
}

std::optional<engine::Vector2> DataTableExtension::ParseVector2(std::string_view cell) {
    return ParseFloats<engine::Vector2, 2>(cell);
}

std::optional<engine::Vector3> DataTableExtension::ParseVector3(std::string_view cell) {
    return ParseFloats<engine::Vector3, 3>(cell);
}

std::optional<engine::Vector4> DataTableExtension::ParseVector4(std::string_view cell) {
    return ParseFloats<engine::Vector4, 4>(cell);
}

}  // namespace zorvek
