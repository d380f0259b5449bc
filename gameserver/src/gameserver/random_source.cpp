/*
 * Builds two kinds of random source: one draws from the system's device, the other from a seeded
 * engine guarded by a mutex.
 */
#include "gameserver/random_source.h"

#include <memory>
#include <mutex>
#include <random>

namespace gameserver {

RandomSource SystemRandom() {
    return [](std::int64_t low, std::int64_t high) {
        // One device per thread, so concurrent calls need no lock.
        thread_local std::random_device source;
        return std::uniform_int_distribution<std::int64_t>(low, high)(source);
    };
}

RandomSource SeededRandom(std::uint64_t seed) {
    struct Shared {
        std::mutex mMutex;
        std::mt19937_64 mEngine;
    };
    // Copies of the returned function share this engine and mutex, so together they continue one
    // sequence.
    auto shared = std::make_shared<Shared>();
    shared->mEngine.seed(seed);
    return [shared](std::int64_t low, std::int64_t high) {
        std::lock_guard lock(shared->mMutex);
        return std::uniform_int_distribution<std::int64_t>(low, high)(shared->mEngine);
    };
}

}  // namespace gameserver
