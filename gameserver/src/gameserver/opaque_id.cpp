/*
 * Joins two 32-bit random draws into 64 bits and pads them with zeros, so an id has 17 characters.
 * Nothing here checks for duplicates.
 */
#include "gameserver/opaque_id.h"

#include <fmt/format.h>

#include <cstdint>
#include <random>

namespace gameserver {
namespace {

std::string NewId(char prefix) {
    // One source per thread, so that concurrent calls share no state.
    thread_local std::random_device source;
    const std::uint64_t high = source();
    const std::uint64_t low = source();
    return fmt::format("{}{:016X}", prefix, (high << 32) ^ low);
}

}  // namespace

std::string NewPlayerId() {
    return NewId('P');
}

std::string NewWalletId() {
    return NewId('W');
}

}  // namespace gameserver
