// Fuzzes the server's envelope reading: a readable envelope has a command, a serial and a data
// object, and written again as the game writes envelopes it reads back the same.
#include "gameserver/request_envelope.h"

#include <string>

#include "gameserver/json_value.h"
#include "support/fuzz_check.h"

namespace {

gameserver::Json Written(const gameserver::RequestEnvelope& envelope) {
    return gameserver::Json{{"command", envelope.mCommand},     {"timestamp", envelope.mTimestamp},
                            {"channelId", envelope.mChannelId}, {"data", envelope.mData},
                            {"deviceId", envelope.mDeviceId},   {"playerId", envelope.mPlayerId},
                            {"version", envelope.mVersion}};
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using gameserver::EnvelopeStatus;
    using gameserver::RequestEnvelope;
    using zorvek::fuzz::Check;
    RequestEnvelope envelope;
    if (RequestEnvelope::Parse(zorvek::fuzz::AsText(data, size), envelope) != EnvelopeStatus::Ok) return 0;
    Check(!envelope.mCommand.empty() && envelope.mData.is_object() &&
              (envelope.mTimestamp.is_string() || envelope.mTimestamp.is_number_integer()),
          "a readable envelope has a command, a serial and a data object");
    const std::string text = Written(envelope).dump();
    RequestEnvelope again;
    Check(RequestEnvelope::Parse(text, again) == EnvelopeStatus::Ok && Written(again) == Written(envelope),
          "an envelope written again reads back the same", text);
    return 0;
}
