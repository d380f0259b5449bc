// The server's source of the current time, injectable so tests are deterministic.
#pragma once

#include <cstdint>
#include <functional>

namespace gameserver {

// Returns the current UTC time in whole seconds since the Unix epoch.
using Clock = std::function<std::int64_t()>;

// The machine's clock.
Clock SystemClock();

}  // namespace gameserver
