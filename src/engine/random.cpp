/*
 * Every draw comes from one shared 64-bit Mersenne Twister, seeded from the system's random device
 * on first use, so results repeat only after a Seed call.
 */
#include "engine/random.h"

#include <random>

namespace engine {
namespace {

std::mt19937_64& Generator() {
    static std::mt19937_64 generator{std::random_device{}()};
    return generator;
}

}  // namespace

void Random::Seed(std::uint64_t seed) { Generator().seed(seed); }

std::uint64_t Random::Next() { return Generator()(); }

int Random::Range(int minInclusive, int maxExclusive) {
    if (maxExclusive <= minInclusive) {
        return minInclusive;
    }
    // Widened before subtracting, since the distance between two ints can overflow int.
    const std::uint64_t span = static_cast<std::uint64_t>(static_cast<std::int64_t>(maxExclusive) - minInclusive);
    // Rejection keeps every value equally likely.
    const std::uint64_t limit = UINT64_MAX - UINT64_MAX % span;
    std::uint64_t draw = Next();
    while (draw >= limit) {
        draw = Next();
    }
    return static_cast<int>(minInclusive + static_cast<std::int64_t>(draw % span));
}

float Random::Value() {
    // The shift keeps 24 bits, 0 to 16777215, which a float holds exactly; dividing by 16777215
    // makes 1.0 reachable.
    constexpr std::uint64_t kSteps = (1u << 24) - 1;
    return static_cast<float>(Next() >> 40) / static_cast<float>(kSteps);
}

float Random::Range(float min, float max) { return min + (max - min) * Value(); }

}  // namespace engine
