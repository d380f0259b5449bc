/*
 * Appends compact JSON to a string, keeping no stack of open containers. Each value method calls
 * Separate first, which decides from the last character written whether a comma is due. Key writes
 * a string and a colon, so the value after it gets no comma: Key a, Int 1, Key b yields "a":1,"b":
 * with the comma placed by the second key.
 */
#include "engine/json_record_writer.h"

#include <charconv>
#include <cmath>

#include "engine/hex.h"

namespace engine::json {
namespace {

bool NeedsEscape(unsigned char c) {
    return c < 0x20 || c == '"' || c == '\\';
}

// to_chars ignores the locale and gives floating-point values their shortest text that reads back
// the same; 64 characters hold any 64-bit integer or double in that form.
template <typename T>
void AppendNumber(std::string& out, T value) {
    char buffer[64];
    const auto result = std::to_chars(buffer, buffer + sizeof(buffer), value);
    out.append(buffer, result.ptr);
}

}  // namespace

void Writer::Separate() {
    if (mOut.size() == mStart) {
        return;
    }
    const char last = mOut.back();
    // A finished value ends in a quote, a digit, a letter or a closing bracket, so these three can
    // only mean that a value or key is expected next. A string ending in ':' is no exception,
    // since its quote comes after.
    if (last != '{' && last != '[' && last != ':') {
        mOut.push_back(',');
    }
}

void Writer::Key(std::string_view key) {
    String(key);
    mOut.push_back(':');
}

void Writer::String(std::string_view text) {
    Separate();
    mOut.push_back('"');
    // Start of the run not yet copied; it is flushed before each escape and once after the loop.
    std::size_t plain = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const auto c = static_cast<unsigned char>(text[i]);
        if (!NeedsEscape(c)) {
            continue;
        }
        mOut.append(text.data() + plain, i - plain);
        plain = i + 1;
        mOut.push_back('\\');
        switch (c) {
            case '"':
                mOut.push_back('"');
                break;
            case '\\':
                mOut.push_back('\\');
                break;
            case '\b':
                mOut.push_back('b');
                break;
            case '\f':
                mOut.push_back('f');
                break;
            case '\n':
                mOut.push_back('n');
                break;
            case '\r':
                mOut.push_back('r');
                break;
            case '\t':
                mOut.push_back('t');
                break;
            default:
                // Only control characters below 0x20 without a short escape get here, so the code
                // always begins with 00.
                mOut.append("u00");
                mOut.push_back(Hex::LowerDigit(c >> 4));
                mOut.push_back(Hex::LowerDigit(c));
                break;
        }
    }
    mOut.append(text.data() + plain, text.size() - plain);
    mOut.push_back('"');
}

void Writer::Int(std::int64_t value) {
    Separate();
    AppendNumber(mOut, value);
}

// Kept apart from Int because values above the signed 64-bit range would come out negative there.
void Writer::UInt(std::uint64_t value) {
    Separate();
    AppendNumber(mOut, value);
}

void Writer::Bool(bool value) {
    Separate();
    mOut.append(value ? "true" : "false");
}

void Writer::Float(float value) {
    // JSON has no NaN or infinity. The test comes before Separate because Null separates too, and
    // an array would get two commas.
    if (!std::isfinite(value)) {
        Null();
        return;
    }
    Separate();
    // Stays a float so that 0.1f is written as 0.1, not with the extra digits of its double value.
    AppendNumber(mOut, value);
}

void Writer::Double(double value) {
    if (!std::isfinite(value)) {
        Null();
        return;
    }
    Separate();
    AppendNumber(mOut, value);
}

void Writer::Null() {
    Separate();
    mOut.append("null");
}

// The text goes in unchecked, so it must already be one complete JSON value.
void Writer::Raw(std::string_view json) {
    if (json.empty()) {
        Null();
        return;
    }
    Separate();
    mOut.append(json);
}

}  // namespace engine::json
