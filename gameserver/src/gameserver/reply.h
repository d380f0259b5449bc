// The reply envelope the game reads: {"responseMsg":{"command":C,"timestamp":T,"data":{...}}}.
#pragma once

#include <string>
#include <string_view>

#include "gameserver/error_code.h"
#include "gameserver/json_value.h"

namespace gameserver {

// A success reply. `data` must not begin with an "error" member: the game takes any reply
// holding "data":{"error": as a failure. A null `timestamp` leaves the member out.
std::string SuccessReply(std::string_view command, const Json& timestamp, const Json& data);

// A failure reply, whose data is written exactly {"error":N}.
std::string FailureReply(std::string_view command, const Json& timestamp, ErrorCode code);

}  // namespace gameserver
