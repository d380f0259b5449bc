// Number readers of the designer tools: command-line numbers and level ranges, 32-bit JSON ints.
#pragma once

#include <charconv>
#include <cstdint>
#include <limits>
#include <optional>
#include <string_view>
#include <system_error>
#include <utility>

namespace zorvek {

// The whole text as a Number; none for anything else (signs, spaces, trailing characters, overflow).
template <typename Number>
std::optional<Number> ParseNumber(std::string_view text) {
    Number value{};
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc{} || end != text.data() + text.size()) {
        return std::nullopt;
    }
    return value;
}

// "A-B" or a single level "A", with 1 <= A <= B; none for anything else.
inline std::optional<std::pair<int, int>> ParseLevelRange(std::string_view text) {
    const std::size_t dash = text.find('-');
    const auto first = ParseNumber<int>(text.substr(0, dash));
    const auto last = dash == std::string_view::npos ? first : ParseNumber<int>(text.substr(dash + 1));
    if (!first || !last || *first < 1 || *last < *first) {
        return std::nullopt;
    }
    return std::pair{*first, *last};
}

// A whole JSON number that fits a 32-bit int; Json is either kind of nlohmann document.
template <typename Json>
bool IsJsonInt(const Json& value) {
    return value.is_number_integer() && value.template get<std::int64_t>() >= std::numeric_limits<int>::min() &&
           value.template get<std::int64_t>() <= std::numeric_limits<int>::max();
}

}  // namespace zorvek
