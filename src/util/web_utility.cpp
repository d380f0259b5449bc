/*
 * Turns raw bytes into percent-encoded text and back, each in a single pass without shared state.
 * Both directions work on single bytes, so a UTF-8 character outside ASCII becomes several %XX
 * groups. Since '%' itself is escaped, unescaping an escaped text gives the same bytes back.
 */
#include "util/web_utility.h"

#include "engine/hex.h"

namespace zorvek {

namespace {

bool IsUnreserved(unsigned char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' ||
           c == '.' || c == '_' || c == '~';
}

}  // namespace

std::string WebUtility::EscapeString(std::string_view stringToEscape) {
    std::string result;
    result.reserve(stringToEscape.size());
    for (const char c : stringToEscape) {
        // Where char is signed, a byte from 0x80 up would be negative and the shift below would
        // not give its high digit.
        const auto byte = static_cast<unsigned char>(c);
        if (IsUnreserved(byte)) {
            result.push_back(c);
        } else {
            result.push_back('%');
            result.push_back(engine::Hex::UpperDigit(byte >> 4));
            result.push_back(engine::Hex::UpperDigit(byte));
        }
    }
    return result;
}

std::string WebUtility::UnescapeString(std::string_view stringToUnescape) {
    std::string result;
    result.reserve(stringToUnescape.size());
    for (std::size_t i = 0; i < stringToUnescape.size(); ++i) {
        const char c = stringToUnescape[i];
        // Both digits must lie inside the text: in "a%4" the '%' is at 1, 1 + 2 is not below 3,
        // and it is copied as it is.
        const bool hasTwoMore = i + 2 < stringToUnescape.size();
        const int byte = c == '%' && hasTwoMore
                             ? engine::Hex::ByteValue(stringToUnescape[i + 1], stringToUnescape[i + 2])
                             : -1;
        if (byte >= 0) {
            result.push_back(static_cast<char>(byte));
            i += 2;
        } else {
            result.push_back(c);
        }
    }
    return result;
}

}  // namespace zorvek
