/*
 * Shifts UTC seconds by eight hours and splits them into whole days, so the day number, the day's
 * start and the printed time agree on where midnight lies.
 */
#include "gameserver/game_day.h"

#include <fmt/format.h>

#include <chrono>

namespace gameserver {
namespace {

constexpr std::int64_t kOffset = 8 * 3600;
constexpr std::int64_t kDay = 24 * 3600;

// Floor division, so times before the epoch fall into the day they belong to.
std::int64_t FloorDiv(std::int64_t value, std::int64_t divisor) {
    // Plain division rounds towards zero: -1 / 86400 gives 0, and the negative remainder then
    // lowers it to -1. The divisor must be positive.
    return value / divisor - (value % divisor < 0 ? 1 : 0);
}

}  // namespace

std::int64_t GameDay(std::int64_t utcSeconds) {
    return FloorDiv(utcSeconds + kOffset, kDay);
}

std::int64_t GameDayStart(std::int64_t utcSeconds) {
    // For 60000 the shifted time is 88800, which is day 1, and that day starts at 86400 - 28800 =
    // 57600.
    return GameDay(utcSeconds) * kDay - kOffset;
}

std::string GameTimeText(std::int64_t utcSeconds) {
    const std::int64_t day = GameDay(utcSeconds);
    const std::int64_t minutes = (utcSeconds + kOffset - day * kDay) / 60;
    const std::chrono::year_month_day date{std::chrono::sys_days{std::chrono::days{day}}};
    return fmt::format("{:04}-{:02}-{:02} {:02}:{:02}", static_cast<int>(date.year()),
                       static_cast<unsigned>(date.month()), static_cast<unsigned>(date.day()), minutes / 60,
                       minutes % 60);
}

}  // namespace gameserver
