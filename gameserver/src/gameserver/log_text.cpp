/*
 * Walks the value once, copying printable text and escaping the rest. Bytes below 0x80 are handled
 * singly by the switch; higher ones go to Utf8Sequence, whose strict decoding decides between
 * copying a whole sequence and escaping one byte.
 */
#include "gameserver/log_text.h"

#include <fmt/format.h>

#include <cstdint>

namespace gameserver {
namespace {

// The length of the well-formed UTF-8 sequence at the start of `text` and its code point; 0 when
// the first byte starts none.
std::size_t Utf8Sequence(std::string_view text, char32_t& codePoint) {
    const auto byte = [&text](std::size_t i) { return static_cast<std::uint8_t>(text[i]); };
    const std::uint8_t lead = byte(0);
    std::size_t length = 0;
    std::uint8_t low = 0x80;
    std::uint8_t high = 0xBF;  // the allowed range of the second byte
    // 0x80 to 0xBF only continue a sequence, and 0xC0 and 0xC1 could only start overlong forms, so
    // none of them is a lead byte.
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        low = lead == 0xE0 ? 0xA0 : 0x80;   // no overlong forms
        high = lead == 0xED ? 0x9F : 0xBF;  // no surrogates
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        low = lead == 0xF0 ? 0x90 : 0x80;
        // F4 90 and above would lie beyond U+10FFFF, the last code point.
        high = lead == 0xF4 ? 0x8F : 0xBF;
    }
    // The size test must stand before byte(1), which would otherwise read past the end of a
    // cut-off sequence.
    if (length == 0 || text.size() < length || byte(1) < low || byte(1) > high) {
        return 0;
    }
    // Keeps the lead's payload bits, then adds six per further byte: E2 80 A8 gives 0x2, 0x80,
    // 0x2028.
    codePoint = lead & (0xFF >> (length + 1));
    for (std::size_t i = 1; i < length; ++i) {
        if ((byte(i) & 0xC0) != 0x80) {
            return 0;
        }
        codePoint = (codePoint << 6) | (byte(i) & 0x3F);
    }
    return length;
}

}  // namespace

std::string LogText(std::string_view value) {
    std::string out;
    out.reserve(value.size());
    for (std::size_t i = 0; i < value.size();) {
        const auto byte = static_cast<std::uint8_t>(value[i]);
        if (byte >= 0x80) {
            char32_t codePoint = 0;
            const std::size_t length = Utf8Sequence(value.substr(i), codePoint);
            if (length == 0) {
                // Skips only the bad byte, so that what follows is judged afresh: E2 41 becomes
                // \xe2 and then A.
                out += fmt::format("\\x{:02x}", byte);
                ++i;
            } else if (codePoint <= 0x9F || codePoint == 0x2028 || codePoint == 0x2029) {
                out += fmt::format("\\u{:04x}", static_cast<std::uint32_t>(codePoint));
                i += length;
            } else {
                out.append(value.substr(i, length));
                i += length;
            }
            continue;
        }
        switch (byte) {
            case '\\':
                // Doubled so that a backslash and an n sent by the client stay distinct from an
                // escaped line feed.
                out += "\\\\";
                break;
            case '\n':
                out += "\\n";
                break;
            case '\r':
                out += "\\r";
                break;
            case '\t':
                out += "\\t";
                break;
            default:
                if (byte < 0x20 || byte == 0x7F) {
                    out += fmt::format("\\x{:02x}", byte);
                } else {
                    out.push_back(static_cast<char>(byte));
                }
        }
        ++i;
    }
    return out;
}

}  // namespace gameserver
