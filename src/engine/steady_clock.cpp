/*
 * Reports the seconds elapsed since the clock object was constructed.
 */
#include "engine/steady_clock.h"

namespace engine {

double SteadyClock::Now() const {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - mOrigin).count();
}

}  // namespace engine
