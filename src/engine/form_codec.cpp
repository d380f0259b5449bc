/*
 * Escapes text byte by byte from a table built at compile time, and turns such text back into
 * bytes. A space is written as "%20" but also read from "+", while a literal plus is written as
 * "%2b", so encoded text decodes to what it was.
 */
#include "engine/form_codec.h"

#include <array>

#include "engine/hex.h"

namespace engine {
namespace {

constexpr std::string_view kReserved = "@&;:<>=?\"'/\\!#%+$,{}|^[]`";

constexpr std::array<bool, 256> MakeEscapeTable() {
    std::array<bool, 256> table{};
    for (int byte = 0; byte < 256; ++byte) {
        table[static_cast<std::size_t>(byte)] = byte <= ' ' || byte > 126;
    }
    for (const char c : kReserved) {
        // Indexed through unsigned char, as a plain char may be signed and give a negative index.
        table[static_cast<unsigned char>(c)] = true;
    }
    return table;
}

constexpr std::array<bool, 256> kEscape = MakeEscapeTable();

}  // namespace

std::string FormCodec::Encode(std::string_view text) {
    std::size_t size = text.size();
    for (const char c : text) {
        // An escaped byte grows from one to three: "a b" needs 3 + 2 = 5 for "a%20b". The writing
        // loop must test the same table, or it would miss the end of the buffer.
        size += kEscape[static_cast<unsigned char>(c)] ? 2 : 0;
    }
    // Sized once and written through a pointer: the body is built for every request.
    std::string out(size, '\0');
    char* at = out.data();
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        if (kEscape[byte]) {
            *at++ = '%';
            *at++ = Hex::LowerDigit(byte >> 4);
            *at++ = Hex::LowerDigit(byte);
        } else {
            *at++ = c;
        }
    }
    return out;
}

std::optional<std::string> FormCodec::Decode(std::string_view text) {
    std::string decoded;
    decoded.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '+') {
            decoded.push_back(' ');
        } else if (c != '%') {
            decoded.push_back(c);
        } else {
            // Both digits must lie inside the text, so "%4" at the end fails the whole decode.
            const int byte = i + 2 < text.size() ? Hex::ByteValue(text[i + 1], text[i + 2]) : -1;
            if (byte < 0) return std::nullopt;
            decoded.push_back(static_cast<char>(byte));
            i += 2;
        }
    }
    return decoded;
}

}  // namespace engine
