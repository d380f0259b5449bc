#include "util/web_utility.h"

namespace zorvek {

namespace {

bool IsUnreserved(unsigned char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' ||
           c == '.' || c == '_' || c == '~';
}

int HexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return -1;
}

}  // namespace

std::string WebUtility::EscapeString(std::string_view stringToEscape) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string result;
    result.reserve(stringToEscape.size());
    for (const char c : stringToEscape) {
        const auto byte = static_cast<unsigned char>(c);
        if (IsUnreserved(byte)) {
            result.push_back(c);
        } else {
            result.push_back('%');
            result.push_back(kHex[byte >> 4]);
            result.push_back(kHex[byte & 0x0F]);
        }
    }
    return result;
}

std::string WebUtility::UnescapeString(std::string_view stringToUnescape) {
    std::string result;
    result.reserve(stringToUnescape.size());
    for (std::size_t i = 0; i < stringToUnescape.size(); ++i) {
        const char c = stringToUnescape[i];
        const bool hasTwoMore = i + 2 < stringToUnescape.size();
        const int high = c == '%' && hasTwoMore ? HexValue(stringToUnescape[i + 1]) : -1;
        const int low = high >= 0 ? HexValue(stringToUnescape[i + 2]) : -1;
        if (low >= 0) {
            result.push_back(static_cast<char>(high * 16 + low));
            i += 2;
        } else {
            result.push_back(c);
        }
    }
    return result;
}

}  // namespace zorvek
