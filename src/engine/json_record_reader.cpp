/*
 * Walks the JSON text with one cursor, mPos, that only moves forward. ReadObject and ReadArray
 * call Open, then TryClose for the empty case, then alternate a member or element with
 * NextOrClose, which reports the closing bracket through mClosed; nested values go through the
 * same methods and share mDepth. A failed read can leave the cursor and the depth in the middle of
 * a value, so callers give up at the first false. A literal that does not match costs only white
 * space, which lets alternatives be tried in turn.
 */
#include "engine/json_record_reader.h"

#include <cstdint>

#include "engine/hex.h"
#include "engine/utf8.h"

namespace engine::json {
namespace {

bool IsNumberChar(char c) {
    return (c >= '0' && c <= '9') || c == '-' || c == '+' || c == '.' || c == 'e' || c == 'E';
}

}  // namespace

void Reader::SkipSpace() {
    while (mPos < mText.size()) {
        const char c = mText[mPos];
        if (c != ' ' && c != '\t' && c != '\n' && c != '\r') {
            return;
        }
        ++mPos;
    }
}

// Takes the longest run of number characters without checking their order. For "1-2" the run is
// all three characters, from_chars stops at the '-', and ReadNumber refuses because the run was
// not used up.
std::size_t Reader::NumberEnd() const {
    std::size_t end = mPos;
    while (end < mText.size() && IsNumberChar(mText[end])) {
        ++end;
    }
    return end;
}

bool Reader::Open(char bracket) {
    SkipSpace();
    // The depth is tested before it grows, so 256 open brackets pass and the 257th fails. This
    // bounds the recursion of SkipValue and of nested records.
    if (mPos >= mText.size() || mText[mPos] != bracket || mDepth >= kMaxDepth) {
        return false;
    }
    ++mPos;
    ++mDepth;
    return true;
}

bool Reader::TryClose(char bracket) {
    SkipSpace();
    if (mPos < mText.size() && mText[mPos] == bracket) {
        ++mPos;
        --mDepth;
        return true;
    }
    return false;
}

bool Reader::NextOrClose(char bracket) {
    SkipSpace();
    if (mPos >= mText.size()) {
        return false;
    }
    if (mText[mPos] == ',') {
        ++mPos;
        // Has to be reset here, because an inner container leaves it true: in [[1],2] the inner
        // ']' sets it, and without the reset the outer loop would stop at the comma.
        mClosed = false;
        return true;
    }
    if (mText[mPos] == bracket) {
        ++mPos;
        --mDepth;
        mClosed = true;
        return true;
    }
    return false;
}

// The cursor ends just after the colon, where ReadObject looks for null or hands the value to
// onField.
bool Reader::ReadKey(std::string_view& key) {
    SkipSpace();
    if (mPos >= mText.size() || mText[mPos] != '"') {
        return false;
    }
    // Names without escapes are viewed in place.
    const std::size_t end = mText.find_first_of("\"\\", mPos + 1);
    if (end != std::string_view::npos && mText[end] == '"') {
        key = mText.substr(mPos + 1, end - mPos - 1);
        // The search above stops only at a quote or a backslash, so raw control characters are
        // refused here, as ParseString does on the other path.
        for (const char c : key) {
            if (static_cast<unsigned char>(c) < 0x20) {
                return false;
            }
        }
        mPos = end + 1;
    } else {
        if (!ParseString(mKeyBuffer)) {
            return false;
        }
        key = mKeyBuffer;
    }
    SkipSpace();
    if (mPos >= mText.size() || mText[mPos] != ':') {
        return false;
    }
    ++mPos;
    return true;
}

// The cursor must be on the opening quote. Plain runs are appended whole, and out is cleared
// first, so a failure leaves it with the part decoded so far.
bool Reader::ParseString(std::string& out) {
    out.clear();
    ++mPos;  // opening quote
    for (;;) {
        const std::size_t start = mPos;
        while (mPos < mText.size()) {
            const auto c = static_cast<unsigned char>(mText[mPos]);
            if (c == '"' || c == '\\' || c < 0x20) {
                break;
            }
            ++mPos;
        }
        out.append(mText.data() + start, mPos - start);
        if (mPos >= mText.size() || static_cast<unsigned char>(mText[mPos]) < 0x20) {
            return false;
        }
        if (mText[mPos] == '"') {
            ++mPos;
            return true;
        }
        if (mPos + 1 >= mText.size()) {
            return false;
        }
        const char escape = mText[mPos + 1];
        mPos += 2;
        switch (escape) {
            case '"':
            case '\\':
            case '/':
                out.push_back(escape);
                break;
            case 'b':
                out.push_back('\b');
                break;
            case 'f':
                out.push_back('\f');
                break;
            case 'n':
                out.push_back('\n');
                break;
            case 'r':
                out.push_back('\r');
                break;
            case 't':
                out.push_back('\t');
                break;
            case 'u': {
                auto readHex = [this](std::uint32_t& code) {
                    if (mPos + 4 > mText.size()) {
                        return false;
                    }
                    code = 0;
                    for (int i = 0; i < 4; ++i) {
                        const int digit = Hex::DigitValue(mText[mPos + static_cast<std::size_t>(i)]);
                        if (digit < 0) {
                            return false;
                        }
                        code = code * 16 + static_cast<std::uint32_t>(digit);
                    }
                    mPos += 4;
                    return true;
                };
                std::uint32_t code = 0;
                // A low surrogate may only follow a high one, so one standing first is refused.
                if (!readHex(code) || (code >= 0xdc00 && code <= 0xdfff)) {
                    return false;
                }
                if (code >= 0xd800 && code <= 0xdbff) {
                    std::uint32_t low = 0;
                    if (mPos + 2 > mText.size() || mText[mPos] != '\\' || mText[mPos + 1] != 'u') {
                        return false;
                    }
                    mPos += 2;
                    if (!readHex(low) || low < 0xdc00 || low > 0xdfff) {
                        return false;
                    }
                    code = 0x10000 + ((code - 0xd800) << 10) + (low - 0xdc00);
                }
                Utf8::Append(out, code);
                break;
            }
            default:
                return false;
        }
    }
}

bool Reader::ReadString(std::string& out) {
    SkipSpace();
    if (mPos >= mText.size() || mText[mPos] != '"') {
        return false;
    }
    return ParseString(out);
}

bool Reader::SkipLiteral(std::string_view literal) {
    SkipSpace();
    // Near the end of the text substr returns fewer characters, which simply compare unequal. What
    // follows the literal is not looked at: in "truex" the x is left for NextOrClose or AtEnd to
    // refuse.
    if (mText.substr(mPos, literal.size()) != literal) {
        return false;
    }
    mPos += literal.size();
    return true;
}

bool Reader::ReadBool(bool& out) {
    if (SkipLiteral("true")) {
        out = true;
        return true;
    }
    if (SkipLiteral("false")) {
        out = false;
        return true;
    }
    return false;
}

bool Reader::TakeNull() {
    return SkipLiteral("null");
}

// Checks the form of each escape but decodes nothing, so no buffer is needed.
bool Reader::SkipString() {
    ++mPos;  // opening quote
    while (mPos < mText.size()) {
        const auto c = static_cast<unsigned char>(mText[mPos]);
        if (c < 0x20) {
            return false;
        }
        if (c == '"') {
            ++mPos;
            return true;
        }
        if (c == '\\') {
            if (mPos + 1 >= mText.size()) {
                return false;
            }
            const char escape = mText[mPos + 1];
            if (escape == 'u') {
                // An escape of this kind takes six characters: the backslash, the u and four
                // digits at offsets 2 to 5.
                if (mPos + 6 > mText.size()) {
                    return false;
                }
                for (std::size_t i = 2; i < 6; ++i) {
                    if (Hex::DigitValue(mText[mPos + i]) < 0) {
                        return false;
                    }
                }
                mPos += 6;
                continue;
            }
            if (std::string_view("\"\\/bfnrt").find(escape) == std::string_view::npos) {
                return false;
            }
            // Passing both characters at once keeps an escaped quote from ending the string.
            mPos += 2;
            continue;
        }
        ++mPos;
    }
    return false;
}

// Goes through a double, so a number beyond its range, such as 1e999, fails even though its value
// is dropped.
bool Reader::SkipNumber() {
    double ignored = 0.0;
    return ReadFloating(ignored);
}

bool Reader::SkipValue() {
    SkipSpace();
    if (mPos >= mText.size()) {
        return false;
    }
    switch (mText[mPos]) {
        case '"':
            return SkipString();
        case '{':
            // Answering Unknown makes ReadObject call SkipValue for each member that is not null,
            // so nested content is checked too.
            return ReadObject([](std::string_view) { return FieldResult::Unknown; });
        case '[':
            return ReadArray([this] { return SkipValue(); });
        case 't':
            return SkipLiteral("true");
        case 'f':
            return SkipLiteral("false");
        case 'n':
            return SkipLiteral("null");
        default:
            // Any other character lands here; a stray ']' as in "[1,]" gives an empty run and
            // fails.
            return SkipNumber();
    }
}

bool Reader::ReadRaw(std::string& out) {
    SkipSpace();
    // Taken after the white space, so the copy starts at the value itself; spaces inside it are
    // kept. On failure out is unchanged.
    const std::size_t start = mPos;
    if (!SkipValue()) {
        return false;
    }
    out.assign(mText.substr(start, mPos - start));
    return true;
}

// FromJson uses this to refuse text after the value, as in "{} x".
bool Reader::AtEnd() {
    SkipSpace();
    return mPos == mText.size();
}

}  // namespace engine::json
