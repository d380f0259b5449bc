/*
 * Stateless text conversions: GetNumbers filters characters before it parses, the duration formats
 * split seconds by division, and SpecialCharacters builds on Wrap, both through ReplaceAll.
 */
#include "util/string_utils.h"

#include <fmt/format.h>

#include <charconv>

namespace zorvek {

namespace {

// Works in one pass from left to right and does not search inserted text again. from must not be
// empty, or the search would stay at one position.
std::string ReplaceAll(std::string_view text, std::string_view from, std::string_view to) {
    std::string result;
    result.reserve(text.size());
    std::size_t start = 0;
    for (std::size_t found = text.find(from); found != std::string_view::npos;
         found = text.find(from, start)) {
        result.append(text.substr(start, found - start));
        result.append(to);
        start = found + from.size();
    }
    result.append(text.substr(start));
    return result;
}

}  // namespace

std::optional<std::int32_t> StringUtils::GetNumbers(std::string_view eName) {
    std::string kept;
    for (const char c : eName) {
        if ((c >= '0' && c <= '9') || c == '-') {
            kept.push_back(c);
        }
    }
    std::int32_t value = 0;
    const char* end = kept.data() + kept.size();
    const auto [stop, error] = std::from_chars(kept.data(), end, value);
    // The kept characters must form one number as a whole: a1b2 gives 12, but a1-2 leaves 1-2,
    // where parsing stops at the '-'.
    if (error != std::errc() || stop != end) {
        return std::nullopt;
    }
    return value;
}

std::string StringUtils::GetHourAndMinAndSec(std::int64_t second) {
    if (second <= 0) {
        return "00:00:00";
    }
    // 3725 gives 01:02:05 and 360000 gives 100:00:00, since 02 is only a minimum width.
    return fmt::format("{0:02}:{1:02}:{2:02}", second / 3600, second / 60 % 60, second % 60);
}

std::string StringUtils::GetMinAndSec(std::int64_t second) {
    if (second <= 0) {
        return "00:00";
    }
    // Whole hours are dropped: 3725 gives 02:05.
    return fmt::format("{0:02}:{1:02}", second % 3600 / 60, second % 60);
}

std::string StringUtils::Wrap(std::string_view str) {
    return ReplaceAll(str, "\\n", "\n");
}

std::string StringUtils::SpecialCharacters(std::string_view str) {
    return ReplaceAll(Wrap(str), "\\u3000", "\u3000");
}

}  // namespace zorvek
