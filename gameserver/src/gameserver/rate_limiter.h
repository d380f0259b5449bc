// At most so many events a minute, refilled evenly over the minute (a token bucket on the server's clock).
#pragma once

#include <cstdint>
#include <mutex>

#include "gameserver/clock.h"

namespace gameserver {

class RateLimiter {
  public:
    // 0 or less: no limit. A full minute's worth may come at once.
    RateLimiter(int perMinute, Clock clock);

    // True, and counted, while the rate allows one more. Safe from many threads.
    bool TryTake();

  private:
    const int m_PerMinute;
    const Clock m_Clock;
    std::mutex m_Mutex;
    double m_Tokens = 0;
    std::int64_t m_LastRefill = 0;
    bool m_Started = false;
};

}  // namespace gameserver
