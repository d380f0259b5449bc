// Makes the opaque ids the server gives new players and their grants.
#pragma once

#include <string>

namespace gameserver {

// "P" and 16 upper-case hex digits from the system's random source.
std::string NewPlayerId();

// "W" and 16 upper-case hex digits from the system's random source: the wallet id of one grant.
std::string NewWalletId();

}  // namespace gameserver
