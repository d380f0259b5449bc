/*
 * Wraps a command's data in the reply envelope; success and failure share one builder, so their
 * layout differs only in the data.
 */
#include "gameserver/reply.h"

namespace gameserver {
namespace {

std::string Envelope(std::string_view command, const Json& timestamp, const Json& data) {
    Json message = Json::object();
    message["command"] = command;
    if (!timestamp.is_null()) {
        message["timestamp"] = timestamp;
    }
    message["data"] = data;
    Json root = Json::object();
    root["responseMsg"] = std::move(message);
    // Compact, so the failure marker has no spaces; bad UTF-8 cannot throw here.
    return root.dump(-1, ' ', false, Json::error_handler_t::replace);
}

}  // namespace

std::string SuccessReply(std::string_view command, const Json& timestamp, const Json& data) {
    return Envelope(command, timestamp, data);
}

std::string FailureReply(std::string_view command, const Json& timestamp, ErrorCode code) {
    // The nested braces make an object with one member, not an array: a code numbered 5 is written
    // as {"error":5}.
    return Envelope(command, timestamp, Json{{"error", ToInt(code)}});
}

}  // namespace gameserver
