/*
 * Converts between UTF-8 and UTF-16 one code point at a time, leaving the UTF-8 side to
 * engine::Utf8 and handling surrogate pairs here.
 */
#include "platform/java_text.h"

#include <cstddef>

#include "engine/utf8.h"

namespace zorvek {

std::u16string JavaText::FromUtf8(std::string_view text) {
    std::u16string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size();) {
        const auto [value, length] = engine::Utf8::Decode(text, i);
        i += length;
        if (value < 0x10000) {
            out.push_back(static_cast<char16_t>(value));
        } else {
            // A code point beyond the basic plane takes two units: U+1F600 has the offset 0xF600,
            // which gives 0xD83D and 0xDE00.
            const char32_t offset = value - 0x10000;
            out.push_back(static_cast<char16_t>(0xD800 + (offset >> 10)));
            out.push_back(static_cast<char16_t>(0xDC00 + (offset & 0x3FF)));
        }
    }
    return out;
}

std::string JavaText::ToUtf8(std::u16string_view text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char16_t unit = text[i];
        char32_t value = unit;
        if (unit >= 0xD800 && unit <= 0xDBFF && i + 1 < text.size() && text[i + 1] >= 0xDC00 &&
            text[i + 1] <= 0xDFFF) {
            value = 0x10000 + ((static_cast<char32_t>(unit) - 0xD800) << 10) + (text[i + 1] - 0xDC00);
            // The low half is used up with the high one; without this step it would be read again
            // as an unpaired surrogate.
            ++i;
        } else if (unit >= 0xD800 && unit <= 0xDFFF) {
            value = engine::Utf8::kReplacement;
        }
        engine::Utf8::Append(out, value);
    }
    return out;
}

}  // namespace zorvek
