// Text tests and searches over UTF-8 texts, with positions counted in UTF-16 units.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace zorvek {

// Positions are counted in UTF-16 code units, the unit in which the game's text positions are
// defined: a character outside the basic plane counts 2; a byte that is not valid UTF-8 counts 1.
class StringExt {
  public:
    StringExt() = delete;

    static bool IsNullOrEmpty(const char* target);
    static bool IsNullOrEmpty(std::string_view target);

    // target without any Unicode white-space character (ASCII ones, U+00A0, U+3000, ...).
    static std::string RemoveWhitespace(std::string_view target);

    // Ascending positions of every UTF-16 unit of target equal to value; empty when there is none.
    static std::vector<int> AllIndexOf(std::string_view target, char16_t value);

    // The characters whose first UTF-16 unit lies in [startIndex, startIndex + length), clamped to
    // the text.
    static std::string Substring(std::string_view target, int startIndex, int length);
};

}  // namespace zorvek
