#include "gameserver/body_codec.h"

namespace gameserver {
namespace {

int HexValue(char c) {
    if (c >= '0' && c <= '9') {
        return c - '0';
    }
    if (c >= 'a' && c <= 'f') {
        return c - 'a' + 10;
    }
    if (c >= 'A' && c <= 'F') {
        return c - 'A' + 10;
    }
    return -1;
}

bool NeedsEscape(unsigned char byte) {
    constexpr std::string_view kReserved = "@&;:<>=?\"'/\\!#%+$,{}|^[]`";
    return byte < 32 || byte > 126 || byte == ' ' ||
           kReserved.find(static_cast<char>(byte)) != std::string_view::npos;
}

}  // namespace

std::string EncodeRequestBody(std::string_view envelope) {
    std::string plain(kRequestField);
    for (const char c : envelope) {
        if (c == ']') {
            plain += "#[";
        } else {
            plain.push_back(c);
        }
    }
    constexpr std::string_view kHex = "0123456789abcdef";
    std::string encoded;
    encoded.reserve(plain.size() * 3);
    for (const char c : plain) {
        const auto byte = static_cast<unsigned char>(c);
        if (NeedsEscape(byte)) {
            encoded.push_back('%');
            encoded.push_back(kHex[byte >> 4]);
            encoded.push_back(kHex[byte & 0x0F]);
        } else {
            encoded.push_back(c);
        }
    }
    return encoded;
}

std::optional<std::string> PercentDecode(std::string_view text) {
    std::string decoded;
    decoded.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '+') {
            decoded.push_back(' ');
        } else if (c != '%') {
            decoded.push_back(c);
        } else {
            if (i + 2 >= text.size()) {
                return std::nullopt;
            }
            const int high = HexValue(text[i + 1]);
            const int low = HexValue(text[i + 2]);
            if (high < 0 || low < 0) {
                return std::nullopt;
            }
            decoded.push_back(static_cast<char>(high * 16 + low));
            i += 2;
        }
    }
    return decoded;
}

std::string RestoreBrackets(std::string_view text) {
    std::string restored;
    restored.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '#' && i + 1 < text.size() && text[i + 1] == '[') {
            restored.push_back(']');
            ++i;
        } else {
            restored.push_back(text[i]);
        }
    }
    return restored;
}

std::optional<std::string> DecodeRequestBody(std::string_view body) {
    std::optional<std::string> decoded = PercentDecode(body);
    if (!decoded || !std::string_view(*decoded).starts_with(kRequestField)) {
        return std::nullopt;
    }
    return RestoreBrackets(std::string_view(*decoded).substr(kRequestField.size()));
}

}  // namespace gameserver
