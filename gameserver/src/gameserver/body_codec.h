// Turns a request body as the game posts it into the envelope's JSON text.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace gameserver {

// Form field name in front of the envelope.
inline constexpr std::string_view kRequestField = "requestMsg=";

// The game writes every "]" of its envelope as "#["; this undoes it.
std::string RestoreBrackets(std::string_view text);

// The body the game posts for an envelope: "]" written as "#[", then "requestMsg=" and the
// envelope percent-encoded as one text (engine::FormCodec::Encode). For load generators and
// tests that speak like the game.
std::string EncodeRequestBody(std::string_view envelope);

// Whole-body decoding (engine::FormCodec::Decode), then the "requestMsg=" prefix is split off and
// the brackets restored. Nothing when the body is undecodable or lacks the prefix.
std::optional<std::string> DecodeRequestBody(std::string_view body);

}  // namespace gameserver
