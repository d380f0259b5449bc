// Typed reads of one member of a request's JSON object.
#pragma once

#include <cstdint>
#include <string>

#include "gameserver/json_value.h"

namespace gameserver {

// False when the member is missing or not a string.
bool ReadText(const Json& object, const char* key, std::string& out);

// False when the member is missing or not an integer that fits 32 bits.
bool ReadInt32(const Json& object, const char* key, std::int64_t& out);

}  // namespace gameserver
