// Reads JSON text straight into values and records (no tree): the input side of JSON records.
#pragma once

#include <charconv>
#include <concepts>
#include <cstddef>
#include <string>
#include <string_view>

namespace engine::json {

// How a record took one member.
enum class FieldResult { Read, Failed, Unknown };

class Reader {
  public:
    // Objects and arrays nested deeper than this are refused (the text may come from the net).
    static constexpr int kMaxDepth = 256;

    explicit Reader(std::string_view text) : mText(text) {}

    bool ReadString(std::string& out);
    bool ReadBool(bool& out);
    // An integer literal that fits the type; fractions and exponents are the wrong kind.
    // An integer field refuses a fraction or an exponent.
    template <std::integral T>
    bool ReadInteger(T& out) {
        return ReadNumber(out, [](std::string_view number) {
            return number.find_first_of(".eE") != std::string_view::npos;
        });
    }
    // from_chars takes a leading '+' that JSON does not.
    template <std::floating_point T>
    bool ReadFloating(T& out) {
        return ReadNumber(out, [](std::string_view number) { return number.starts_with('+'); });
    }
    // The text of whatever value comes next, checked but kept as it stands.
    bool ReadRaw(std::string& out);
    bool SkipValue();
    // Consumes a null literal if one comes next.
    bool TakeNull();

    // Calls onField(key) with the reader placed on each member's value; Unknown members are
    // skipped, null members are passed over (the field keeps its value).
    template <typename OnField>
    bool ReadObject(OnField&& onField) {
        if (!Open('{')) {
            return false;
        }
        if (TryClose('}')) {
            return true;
        }
        for (;;) {
            std::string_view key;
            if (!ReadKey(key)) {
                return false;
            }
            if (!TakeNull()) {
                const FieldResult result = onField(key);
                if (result == FieldResult::Failed || (result == FieldResult::Unknown && !SkipValue())) {
                    return false;
                }
            }
            if (!NextOrClose('}')) {
                return false;
            }
            if (mClosed) {
                return true;
            }
        }
    }

    // Calls onElement() with the reader placed on each element; it returns false to fail.
    template <typename OnElement>
    bool ReadArray(OnElement&& onElement) {
        if (!Open('[')) {
            return false;
        }
        if (TryClose(']')) {
            return true;
        }
        for (;;) {
            if (!onElement()) {
                return false;
            }
            if (!NextOrClose(']')) {
                return false;
            }
            if (mClosed) {
                return true;
            }
        }
    }

    // Only white space is left.
    bool AtEnd();

  private:
    // The number that comes next, unless it is empty, `refused` says no, or from_chars does not
    // take all of it.
    template <typename T, typename Refused>
    bool ReadNumber(T& out, Refused refused) {
        SkipSpace();
        const std::size_t end = NumberEnd();
        const std::string_view number = mText.substr(mPos, end - mPos);
        if (number.empty() || refused(number)) {
            return false;
        }
        T value{};
        const char* last = number.data() + number.size();
        const auto result = std::from_chars(number.data(), last, value);
        if (result.ec != std::errc{} || result.ptr != last) {
            return false;
        }
        out = value;
        mPos = end;
        return true;
    }
    void SkipSpace();
    std::size_t NumberEnd() const;
    bool Open(char bracket);
    bool TryClose(char bracket);
    // After a member or element: a comma (mClosed false) or the closing bracket (true).
    bool NextOrClose(char bracket);
    // A member name and its colon; the view lives until the next key is read.
    bool ReadKey(std::string_view& key);
    bool ParseString(std::string& out);
    bool SkipString();
    bool SkipLiteral(std::string_view literal);
    bool SkipNumber();

    std::string_view mText;
    std::size_t mPos = 0;
    int mDepth = 0;
    bool mClosed = false;
    std::string mKeyBuffer;
};

}  // namespace engine::json
