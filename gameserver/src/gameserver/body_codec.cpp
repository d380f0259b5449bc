/*
 * Translates between an envelope's JSON text and the form body that carries it. Encoding replaces
 * the closing brackets, puts the field name in front and percent-encodes the whole; decoding
 * undoes these steps in reverse order.
 */
#include "gameserver/body_codec.h"

#include "engine/form_codec.h"

namespace gameserver {

std::string EncodeRequestBody(std::string_view envelope) {
    std::string plain(kRequestField);
    plain.reserve(kRequestField.size() + envelope.size());
    for (const char c : envelope) {
        if (c == ']') {
            plain += "#[";
        } else {
            plain.push_back(c);
        }
    }
    return engine::FormCodec::Encode(plain);
}

std::string RestoreBrackets(std::string_view text) {
    std::string restored;
    restored.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        // Only the pair is replaced: "[1,2#[" becomes "[1,2]", while a "#" at the end or before
        // another character stays.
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
    std::optional<std::string> decoded = engine::FormCodec::Decode(body);
    // The prefix can be tested only after decoding, because it is encoded together with the
    // envelope.
    if (!decoded || !std::string_view(*decoded).starts_with(kRequestField)) {
        return std::nullopt;
    }
    return RestoreBrackets(std::string_view(*decoded).substr(kRequestField.size()));
}

}  // namespace gameserver
