/*
 * Walks UTF-8 texts one character at a time, tracking the byte offset and the UTF-16 offset
 * together. AllIndexOf reports UTF-16 offsets, and Substring takes them and maps them back to
 * bytes for the cut, so the results of one can be fed to the other.
 */
#include "util/string_ext.h"

#include <cstdint>

#include "engine/utf8.h"

namespace zorvek {

namespace {

using CodePoint = engine::Utf8::CodePoint;

// Calls visit(codePoint, byteOffset, utf16Offset) for every character of text.
template <typename Visit>
void ForEachCodePoint(std::string_view text, Visit visit) {
    int unit = 0;
    for (std::size_t pos = 0; pos < text.size();) {
        const CodePoint cp = engine::Utf8::Decode(text, pos);
        visit(cp, pos, unit);
        pos += cp.bytes;
        unit += cp.Utf16Units();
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
    // The original bytes are copied rather than encoded anew, so the kept characters stay exactly
    // as they were.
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
        // Such a character takes two units, a high and a low surrogate, and value may match
        // either. For U+1F600 the offset is 0xF600, giving 0xD83D at unit and 0xDE00 at unit + 1.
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
    // 64-bit, because startIndex + length can pass the int range when a caller gives the largest
    // int as length.
    const std::int64_t begin = startIndex;
    const std::int64_t end = begin + length;
    // target.size() also means "not found yet": a start past the end gives the empty text, an end
    // past it the whole rest.
    std::size_t firstByte = target.size();
    std::size_t lastByte = target.size();
    // A character is not split: in a, U+1F600, b the characters start at units 0, 1 and 3, so
    // startIndex 2 begins at b.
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
