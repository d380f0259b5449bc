// The server's source of random grant amounts, injectable so tests are deterministic.
#pragma once

#include <cstdint>
#include <functional>

namespace gameserver {

// Returns a uniform integer in [low, high], both ends included (low <= high). May be called from
// several threads at once.
using RandomSource = std::function<std::int64_t(std::int64_t low, std::int64_t high)>;

// Draws from the system's random source.
RandomSource SystemRandom();

// A repeatable sequence for tests and load generators.
RandomSource SeededRandom(std::uint64_t seed);

}  // namespace gameserver
