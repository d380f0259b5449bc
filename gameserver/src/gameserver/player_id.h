// Makes the opaque ids the server gives new players.
#pragma once

#include <string>

namespace gameserver {

// "P" and 16 upper-case hex digits from the system's random source.
std::string NewPlayerId();

}  // namespace gameserver
