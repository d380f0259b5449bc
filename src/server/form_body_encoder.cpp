/*
 * Percent-encodes a body in two passes: the first adds up the exact output length, the second
 * writes into a string of that size. Both read the same compile-time table, so they cannot
 * disagree about which bytes grow.
 */
#include "server/form_body_encoder.h"

#include <array>

namespace zorvek {
namespace {

constexpr std::string_view kReserved = "@&;:<>=?\"'/\\!#%+$,{}|^[]`";

constexpr std::array<bool, 256> MakeEscapeTable() {
    std::array<bool, 256> table{};
    // The counter is an int because an unsigned char would wrap before 256 and never end the loop.
    for (int byte = 0; byte < 256; ++byte) {
        table[static_cast<std::size_t>(byte)] = byte <= ' ' || byte > 126;
    }
    for (const char c : kReserved) {
        table[static_cast<unsigned char>(c)] = true;
    }
    return table;
}

constexpr std::array<bool, 256> kEscape = MakeEscapeTable();

}  // namespace

std::string FormBodyEncoder::Encode(std::string_view text) {
    static constexpr char kHex[] = "0123456789abcdef";
    std::size_t size = text.size();
    for (const char c : text) {
        // An escaped byte takes three characters instead of one: "a=b" needs 3 + 2 = 5, for
        // "a%3db".
        size += kEscape[static_cast<unsigned char>(c)] ? 2 : 0;
    }
    // Sized once and written through a pointer: the body is built for every request.
    std::string out(size, '\0');
    char* at = out.data();
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        if (kEscape[byte]) {
            *at++ = '%';
            *at++ = kHex[byte >> 4];
            *at++ = kHex[byte & 0xf];
        } else {
            *at++ = c;
        }
    }
    return out;
}

}  // namespace zorvek
