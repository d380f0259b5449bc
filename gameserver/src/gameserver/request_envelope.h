// The request envelope the game posts: command, serial, ids and the command's data object.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "gameserver/json_value.h"

namespace gameserver {

enum class EnvelopeStatus {
    Unreadable,  // not JSON, or not a JSON object
    Malformed,   // an object, but a member is missing or of the wrong type
    Ok,
};

struct RequestEnvelope {
    // A longer device id makes the envelope Malformed.
    static constexpr std::size_t kMaxDeviceIdBytes = 128;

    std::string mCommand;
    Json mTimestamp;  // the request's serial as sent (string or number), echoed in the reply
    std::string mChannelId;
    Json mData = Json::object();
    std::string mDeviceId;
    std::string mPlayerId;
    std::string mVersion;

    // Reads `text` into `out`. On Malformed, `out` still holds the command and timestamp when
    // those two were readable, so the failure can be answered to the right pending request.
    static EnvelopeStatus Parse(std::string_view text, RequestEnvelope& out);
};

}  // namespace gameserver
