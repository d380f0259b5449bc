// The game's calendar: UTC+8 days and the withdrawal log's time text.
#include "gameserver/game_day.h"

#include <gtest/gtest.h>

#include <string>

namespace gameserver {
namespace {

// The expected day is (utc + 28800) / 86400 rounded down: 1699977599 becomes 1700006399, one
// second short of 19676 * 86400, so it still belongs to day 19675. Before 1970 the rounding
// matters: -28801 becomes -1, which is day -1, where a division truncating toward zero would give
// 0.
TEST(GameDay, DaysTurnAtMidnightInUtcPlus8) {
    struct Case {
        std::int64_t utc;
        std::int64_t day;
        std::int64_t dayStart;
        std::string text;
    };
    for (const Case& c : {
             Case{1699977599, 19675, 1699891200, "2023-11-14 23:59"},
             Case{1699977600, 19676, 1699977600, "2023-11-15 00:00"},
             Case{1700000000, 19676, 1699977600, "2023-11-15 06:13"},
             Case{0, 0, -28800, "1970-01-01 08:00"},
             Case{-28801, -1, -115200, "1969-12-31 23:59"},
             Case{951825600, 11016, 951753600, "2000-02-29 20:00"},
         }) {
        SCOPED_TRACE(c.utc);
        EXPECT_EQ(GameDay(c.utc), c.day);
        EXPECT_EQ(GameDayStart(c.utc), c.dayStart);
        EXPECT_EQ(GameTimeText(c.utc), c.text);
    }
}

}  // namespace
}  // namespace gameserver
