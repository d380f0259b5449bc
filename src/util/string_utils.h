// Text helpers: numbers out of names, clock-style durations and escape sequences in table texts.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace zorvek {

class StringUtils {
  public:
    StringUtils() = delete;

    // Keeps the digits and '-' of eName, in order, and parses them as a decimal 32-bit number.
    // Empty when nothing parsable is left (no digits, a misplaced '-', or out of range).
    static std::optional<std::int32_t> GetNumbers(std::string_view eName);

    // "HH:MM:SS"; hours are not capped; "00:00:00" for second <= 0.
    static std::string GetHourAndMinAndSec(std::int64_t second);

    // "MM:SS" of the part below one hour; "00:00" for second <= 0.
    static std::string GetMinAndSec(std::int64_t second);

    // Every backslash + 'n' pair becomes a line break.
    static std::string Wrap(std::string_view str);

    // As Wrap, then every "\u3000" sequence becomes the ideographic space.
    static std::string SpecialCharacters(std::string_view str);
};

}  // namespace zorvek
