// The game's calendar: days and clock times of UTC+8, from UTC seconds.
#pragma once

#include <cstdint>
#include <string>

namespace gameserver {

// Days since 1970-01-01 in UTC+8; the once-a-day rules count by it.
std::int64_t GameDay(std::int64_t utcSeconds);

// UTC seconds of the midnight (UTC+8) that starts the game day of `utcSeconds`.
std::int64_t GameDayStart(std::int64_t utcSeconds);

// "YYYY-MM-DD HH:MM" in UTC+8, the withdrawal log's time text.
std::string GameTimeText(std::int64_t utcSeconds);

}  // namespace gameserver
