// Number readers the designer tools share: numbers given on the command line and 32-bit JSON ints.
#pragma once

#include <charconv>
#include <cstdint>
#include <limits>
#include <optional>
#include <string_view>
#include <system_error>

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

// A whole JSON number that fits a 32-bit int; Json is either kind of nlohmann document.
template <typename Json>
bool IsJsonInt(const Json& value) {
    return value.is_number_integer() && value.template get<std::int64_t>() >= std::numeric_limits<int>::min() &&
           value.template get<std::int64_t>() <= std::numeric_limits<int>::max();
}

}  // namespace zorvek
