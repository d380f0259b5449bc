/*
 * Converts numbers to and from stored text with std::from_chars and std::to_chars, which ignore
 * the locale. The readers share Parse and differ in the type and the wording of the error; the
 * writers share Format.
 */
#include "data/store/stored_number.h"

#include <fmt/format.h>

#include <charconv>
#include <stdexcept>
#include <system_error>

namespace zorvek {
namespace {

// Returns a view into text, empty when there are only blanks. Once first is found, a last
// non-blank must exist too: " 42 " gives first 1, last 2 and so length 2.
std::string_view Trim(std::string_view text) {
    constexpr std::string_view kBlanks = " \t\r\n\v\f";
    const std::size_t first = text.find_first_not_of(kBlanks);
    if (first == std::string_view::npos) {
        return {};
    }
    return text.substr(first, text.find_last_not_of(kBlanks) - first + 1);
}

template <typename T>
T Parse(std::string_view text, std::string_view key, std::string_view kind) {
    std::string_view number = Trim(text);
    // from_chars takes "-" but not "+"; a "+" followed by another sign stays invalid.
    if (number.size() > 1 && number.front() == '+' && number[1] != '-' && number[1] != '+') {
        number.remove_prefix(1);
    }
    T value{};
    const char* last = number.data() + number.size();
    const auto result = std::from_chars(number.data(), last, value);
    // from_chars stops at the first character it cannot use, so the end pointer must be compared
    // as well: "12abc" parses as 12 but stops at "a" and is refused.
    if (number.empty() || result.ec != std::errc{} || result.ptr != last) {
        throw std::invalid_argument(
            fmt::format("The stored value of '{}' is '{}', which is not {}.", key, text, kind));
    }
    return value;
}

template <typename T>
std::string Format(T value) {
    char buffer[64];
    const auto result = std::to_chars(buffer, buffer + sizeof(buffer), value);
    // to_chars writes no terminating null, so the string is built from the pointer range.
    return std::string(buffer, result.ptr);
}

}  // namespace

int StoredNumber::ToInt(std::string_view text, std::string_view key) {
    return Parse<int>(text, key, "a 32-bit integer");
}

std::int64_t StoredNumber::ToLong(std::string_view text, std::string_view key) {
    return Parse<std::int64_t>(text, key, "a 64-bit integer");
}

float StoredNumber::ToFloat(std::string_view text, std::string_view key) {
    return Parse<float>(text, key, "a number");
}

double StoredNumber::ToDouble(std::string_view text, std::string_view key) {
    return Parse<double>(text, key, "a number");
}

std::string StoredNumber::FromFloat(float value) {
    return Format(value);
}

std::string StoredNumber::FromDouble(double value) {
    return Format(value);
}

}  // namespace zorvek
