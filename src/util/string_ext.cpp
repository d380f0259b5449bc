#include "util/string_ext.h"

#include <cstdint>

namespace zorvek {

namespace {

constexpr char32_t kReplacement = 0xFFFD;

struct CodePoint {
    char32_t value = kReplacement;
    std::size_t bytes = 1;
    int utf16Units() const { return value >= 0x10000 ? 2 : 1; }
};

bool IsContinuation(unsigned char byte) {
    return (byte & 0xC0) == 0x80;
}

// The character starting at text[pos]; a malformed sequence yields one replacement per byte.
CodePoint DecodeAt(std::string_view text, std::size_t pos) {
    const auto lead = static_cast<unsigned char>(text[pos]);
    if (lead < 0x80) {
        return {lead, 1};
    }
    std::size_t length = 0;
    char32_t value = 0;
    char32_t minimum = 0;
    if ((lead & 0xE0) == 0xC0) {
        length = 2;
        value = lead & 0x1F;
        minimum = 0x80;
    } else if ((lead & 0xF0) == 0xE0) {
        length = 3;
        value = lead & 0x0F;
        minimum = 0x800;
    } else if ((lead & 0xF8) == 0xF0) {
        length = 4;
        value = lead & 0x07;
        minimum = 0x10000;
    } else {
        return {};
    }
    if (pos + length > text.size()) {
        return {};
    }
    for (std::size_t i = 1; i < length; ++i) {
        const auto byte = static_cast<unsigned char>(text[pos + i]);
        if (!IsContinuation(byte)) {
            return {};
        }
        value = (value << 6) | (byte & 0x3F);
    }
    if (value < minimum || value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF)) {
        return {};
    }
    return {value, length};
}

// Calls visit(codePoint, byteOffset, utf16Offset) for every character of text.
template <typename Visit>
void ForEachCodePoint(std::string_view text, Visit visit) {
    int unit = 0;
    for (std::size_t pos = 0; pos < text.size();) {
        const CodePoint cp = DecodeAt(text, pos);
        visit(cp, pos, unit);
        pos += cp.bytes;
        unit += cp.utf16Units();
    }
}

bool IsWhiteSpace(char32_t c) {
    return (c >= 0x09 && c <= 0x0D) || c == 0x20 || c == 0x85 || c == 0xA0 || c == 0x1680 ||
           (c >= 0x2000 && c <= 0x200A) || c == 0x2028 || c == 0x2029 || c == 0x202F || c == 0x205F ||
           c == 0x3000;
}

}  // namespace

bool StringExt::IsNullOrEmpty(const char* target) {
    return target == nullptr || *target == '\0';
}

bool StringExt::IsNullOrEmpty(std::string_view target) {
    return target.empty();
}

std::string StringExt::RemoveWhitespace(std::string_view target) {
    std::string result;
    result.reserve(target.size());
    ForEachCodePoint(target, [&](const CodePoint& cp, std::size_t pos, int) {
        if (!IsWhiteSpace(cp.value)) {
            result.append(target.substr(pos, cp.bytes));
        }
    });
    return result;
}

std::vector<int> StringExt::AllIndexOf(std::string_view target, char16_t value) {
    std::vector<int> positions;
    ForEachCodePoint(target, [&](const CodePoint& cp, std::size_t, int unit) {
        if (cp.value < 0x10000) {
            if (cp.value == value) {
                positions.push_back(unit);
            }
            return;
        }
        const char32_t offset = cp.value - 0x10000;
        if (static_cast<char16_t>(0xD800 + (offset >> 10)) == value) {
            positions.push_back(unit);
        }
        if (static_cast<char16_t>(0xDC00 + (offset & 0x3FF)) == value) {
            positions.push_back(unit + 1);
        }
    });
    return positions;
}

std::string StringExt::Substring(std::string_view target, int startIndex, int length) {
    const std::int64_t begin = startIndex;
    const std::int64_t end = begin + length;
    std::size_t firstByte = target.size();
    std::size_t lastByte = target.size();
    ForEachCodePoint(target, [&](const CodePoint&, std::size_t pos, int unit) {
        if (unit >= begin && firstByte == target.size()) {
            firstByte = pos;
        }
        if (unit >= end && lastByte == target.size()) {
            lastByte = pos;
        }
    });
    if (lastByte <= firstByte) {
        return {};
    }
    return std::string(target.substr(firstByte, lastByte - firstByte));
}

}  // namespace zorvek
