// Hexadecimal digits: reading them (either case) and writing them (lower or upper case).
#pragma once

#include <string_view>

namespace engine {

class Hex {
  public:
    // 0..15 for '0'-'9', 'a'-'f' and 'A'-'F'; -1 for any other character.
    static constexpr int DigitValue(char c) {
        if (c >= '0' && c <= '9') return c - '0';
        if (c >= 'a' && c <= 'f') return c - 'a' + 10;
        if (c >= 'A' && c <= 'F') return c - 'A' + 10;
        return -1;
    }
    // The byte two digits spell, high digit first; -1 when either is not a hex digit.
    static constexpr int ByteValue(char high, char low) {
        const int h = DigitValue(high);
        const int l = DigitValue(low);
        return h < 0 || l < 0 ? -1 : h * 16 + l;
    }
    // The digit of the low four bits of `value`.
    static constexpr char LowerDigit(unsigned value) { return kLower[value & 0xFu]; }
    static constexpr char UpperDigit(unsigned value) { return kUpper[value & 0xFu]; }

  private:
    static constexpr std::string_view kLower = "0123456789abcdef";
    static constexpr std::string_view kUpper = "0123456789ABCDEF";
};

}  // namespace engine
