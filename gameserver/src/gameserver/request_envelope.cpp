/*
 * Turns the posted text into a RequestEnvelope in stages: JSON first, then the command and
 * timestamp, then a check of all members together. The data object is moved out last, once
 * everything else has passed.
 */
#include "gameserver/request_envelope.h"

namespace gameserver {
namespace {

// A missing optional text member reads as ""; a present one must be a string.
bool ReadOptionalText(const Json& object, const char* key, std::string& out) {
    const auto found = object.find(key);
    if (found == object.end()) {
        out.clear();
        return true;
    }
    if (!found->is_string()) {
        return false;
    }
    out = found->get<std::string>();
    return true;
}

}  // namespace

EnvelopeStatus RequestEnvelope::Parse(std::string_view text, RequestEnvelope& out) {
    // With exceptions off, bad JSON comes back as a discarded value, which the next check turns
    // into Unreadable.
    Json root = Json::parse(text, nullptr, false);
    if (root.is_discarded() || !root.is_object()) {
        return EnvelopeStatus::Unreadable;
    }
    const auto command = root.find("command");
    if (command != root.end() && command->is_string()) {
        out.mCommand = command->get<std::string>();
    }
    const auto timestamp = root.find("timestamp");
    // A fraction such as 1.5 or a boolean is not taken, so the timestamp stays null and the
    // envelope fails below.
    if (timestamp != root.end() && (timestamp->is_string() || timestamp->is_number_integer())) {
        out.mTimestamp = *timestamp;
    }
    const auto data = root.find("data");
    // Evaluated left to right and stopped at the first failure, so the ids after a bad member are
    // not read. A device id of 128 bytes passes, one of 129 does not.
    const bool valid =
        !out.mCommand.empty() && !out.mTimestamp.is_null() && data != root.end() && data->is_object() &&
        ReadOptionalText(root, "channelId", out.mChannelId) &&
        ReadOptionalText(root, "deviceId", out.mDeviceId) && out.mDeviceId.size() <= kMaxDeviceIdBytes &&
        ReadOptionalText(root, "playerId", out.mPlayerId) && ReadOptionalText(root, "version", out.mVersion);
    if (!valid) {
        return EnvelopeStatus::Malformed;
    }
    out.mData = std::move(*data);
    return EnvelopeStatus::Ok;
}

}  // namespace gameserver
