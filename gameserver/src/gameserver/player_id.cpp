/*
 * Joins two 32-bit random draws into one 64-bit number and prints it zero-padded after a "P".
 */
#include "gameserver/player_id.h"

#include <fmt/format.h>

#include <cstdint>
#include <random>

namespace gameserver {

std::string NewPlayerId() {
    thread_local std::random_device source;
    const std::uint64_t high = source();
    const std::uint64_t low = source();
    return fmt::format("P{:016X}", (high << 32) ^ low);
}

}  // namespace gameserver
