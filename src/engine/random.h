// The seedable global random generator every random draw of the game goes through.
#pragma once

#include <cstdint>

namespace engine {

class Random {
public:
    static void Seed(std::uint64_t seed);
    static std::uint64_t Next();
    // Uniform integer in [minInclusive, maxExclusive); minInclusive when the range is empty.
    static int Range(int minInclusive, int maxExclusive);
    // Uniform float in [0, 1], both ends included.
    static float Value();
    // Uniform float in [min, max], both ends included.
    static float Range(float min, float max);
};

}  // namespace engine
