/*
 * Supplies a clock that reads the system's wall time and drops the fraction of a second.
 */
#include "gameserver/clock.h"

#include <chrono>

namespace gameserver {

Clock SystemClock() {
    return [] {
        return std::chrono::duration_cast<std::chrono::seconds>(
                   std::chrono::system_clock::now().time_since_epoch())
            .count();
    };
}

}  // namespace gameserver
