// Fuzzes the server's body decoding: any posted body decodes or is refused, and every envelope the
// game could send ("]" written as "#[", then form-encoded) decodes back to itself.
#include <optional>
#include <string>

#include "engine/form_codec.h"
#include "gameserver/body_codec.h"
#include "support/fuzz_check.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using zorvek::fuzz::Check;
    const std::string_view text = zorvek::fuzz::AsText(data, size);
    const std::optional<std::string> body = gameserver::DecodeRequestBody(text);
    if (body)
        Check(body->find("#[") == std::string::npos, "every \"#[\" of a body is turned back into \"]\"",
              *body);
    Check(engine::FormCodec::Decode(engine::FormCodec::Encode(text)) == std::string(text),
          "form encoding decodes back to the text");
    // The game's own envelopes never hold "#[": it is how they write "]".
    if (text.find("#[") == std::string_view::npos) {
        Check(gameserver::DecodeRequestBody(gameserver::EncodeRequestBody(text)) == std::string(text),
              "an envelope as the game sends it decodes back to itself");
    }
    return 0;
}
