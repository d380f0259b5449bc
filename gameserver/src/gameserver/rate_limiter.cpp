/*
 * Keeps a token bucket that each limited call first refills for the seconds passed and then draws
 * one token from, under a mutex.
 */
#include "gameserver/rate_limiter.h"

#include <algorithm>
#include <utility>

namespace gameserver {

RateLimiter::RateLimiter(int perMinute, Clock clock) : m_PerMinute(perMinute), m_Clock(std::move(clock)) {}

bool RateLimiter::TryTake() {
    if (m_PerMinute <= 0) {
        return true;
    }
    const std::int64_t now = m_Clock();
    std::lock_guard lock(m_Mutex);
    // At 30 a minute, 4 seconds add 4 * 30 / 60 = 2 tokens.
    const double capacity = m_PerMinute;
    if (!m_Started) {
        m_Started = true;
        m_Tokens = capacity;
    } else if (now > m_LastRefill) {
        // A clock set back refills nothing.
        m_Tokens = std::min(capacity, m_Tokens + static_cast<double>(now - m_LastRefill) * capacity / 60.0);
    }
    // Keeps the latest time seen, so a clock set back and then forward does not earn the same
    // seconds twice.
    m_LastRefill = std::max(m_LastRefill, now);
    if (m_Tokens < 1) {
        return false;
    }
    m_Tokens -= 1;
    return true;
}

}  // namespace gameserver
