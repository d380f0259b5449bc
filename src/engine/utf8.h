// UTF-8 one character at a time: reading (a malformed byte reads as the replacement character) and writing.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace engine {

class Utf8 {
  public:
    static constexpr char32_t kReplacement = 0xFFFD;

    struct CodePoint {
        char32_t value = kReplacement;
        std::size_t bytes = 1;
        // Units it takes in UTF-16: 2 beyond the basic plane.
        int Utf16Units() const { return value >= 0x10000 ? 2 : 1; }
    };

    Utf8() = delete;

    // The character starting at text[pos] (pos < size). A sequence cut short, overlong, of a
    // surrogate or past U+10FFFF reads as the replacement character over one byte.
    static CodePoint Decode(std::string_view text, std::size_t pos);
    static void Append(std::string& out, char32_t value);
};

}  // namespace engine
