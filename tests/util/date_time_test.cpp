/*
 * Pins down the DateTime value: its tick count from year one, its calendar limits, and its
 * conversion to and from text. The two kinds of failure differ: constructors and arithmetic throw
 * out_of_range, while the parsers return an empty optional. Formatting and general parsing run
 * through tables, and each check adds its format or text to the failure message.
 */
#include "util/date_time.h"

#include <gtest/gtest.h>

#include <optional>
#include <stdexcept>
#include <string>

namespace zorvek {
namespace {

TEST(DateTimeTest, CalendarFieldsComeFromTicksSinceYearOne) {
    EXPECT_EQ(DateTime(1970, 1, 1).Ticks(), DateTime::UnixEpochTicks);
    EXPECT_EQ(DateTime(1, 1, 1).Ticks(), 0);
    // A millisecond holds 10,000 ticks, so the last one starts 9,999 ticks before the maximum.
    EXPECT_EQ(DateTime(9999, 12, 31, 23, 59, 59, 999).Ticks() + 9'999, DateTime::MaxTicks);

    const DateTime leap(2024, 2, 29, 13, 5, 9, 42);
    EXPECT_EQ(leap.Year(), 2024);
    EXPECT_EQ(leap.Month(), 2);
    EXPECT_EQ(leap.Day(), 29);
    EXPECT_EQ(leap.Hour(), 13);
    EXPECT_EQ(leap.Minute(), 5);
    EXPECT_EQ(leap.Second(), 9);
    EXPECT_EQ(leap.Millisecond(), 42);
    EXPECT_EQ(leap.Date(), DateTime(2024, 2, 29));
    // Eleven hours after 13:05 on the leap day passes midnight into 1 March. The next check spans
    // two days for the same reason: 29 February lies between.
    EXPECT_EQ(leap.AddSeconds(11 * 3600), DateTime(2024, 3, 1, 0, 5, 9, 42));
    EXPECT_EQ(DateTime(2024, 3, 1) - DateTime(2024, 2, 28), 2 * DateTime::TicksPerDay);
}

TEST(DateTimeTest, ValuesOutsideTheCalendarAreRefused) {
    EXPECT_THROW(DateTime(2023, 2, 29), std::out_of_range);
    EXPECT_THROW(DateTime(2024, 13, 1), std::out_of_range);
    EXPECT_THROW(DateTime(2024, 1, 1, 24), std::out_of_range);
    EXPECT_THROW(DateTime(0, 1, 1), std::out_of_range);
    // A single argument is a tick count, not a year.
    EXPECT_THROW(DateTime(-1), std::out_of_range);
    EXPECT_THROW(DateTime(1, 1, 1).AddTicks(-1), std::out_of_range);
    EXPECT_THROW(DateTime(9999, 12, 31).AddSeconds(86'400), std::out_of_range);
    // Turning this many seconds into ticks would overflow 64 bits, so the range has to be enforced
    // without relying on the wrapped product.
    EXPECT_THROW(DateTime(1, 1, 1).AddSeconds(INT64_MAX), std::out_of_range);
}

TEST(DateTimeTest, FormatsByPatternLetters) {
    // 45 ms are 450,000 ticks; with 6,789 more the fraction is .0456789. Shorter fractions are
    // cut, not rounded, so ff gives 04.
    const DateTime time = DateTime(2024, 3, 5, 7, 8, 9, 45).AddTicks(6'789);
    struct Case {
        const char* format;
        const char* text;
    };
    const Case cases[] = {
        {"yyyy-MM-dd HH:mm:ss fff", "2024-03-05 07:08:09 045"},
        {"yyyy/M/d H:m:s", "2024/3/5 7:8:9"},
        {"yy.MM.dd", "24.03.05"},
        {"HH:mm:ss.fffffff", "07:08:09.0456789"},
        {"f ff", "0 04"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(time.ToString(c.format), c.text) << c.format;
    }
}

TEST(DateTimeTest, ExactParsingMatchesThePatternAndNothingElse) {
    const char* format = "yyyy-MM-dd HH:mm:ss fff";
    EXPECT_EQ(DateTime::ParseExact("2024-03-05 07:08:09 045", format), DateTime(2024, 3, 5, 7, 8, 9, 45));
    // In order: a one-digit month under MM, a missing part, a trailing space, an impossible day, a
    // wrong separator and an empty text.
    for (const char* text : {"2024-3-05 07:08:09 045", "2024-03-05 07:08:09", "2024-03-05 07:08:09 045 ",
                             "2024-02-30 07:08:09 045", "2024-03-05T07:08:09 045", ""}) {
        EXPECT_EQ(DateTime::ParseExact(text, format), std::nullopt) << text;
    }
    EXPECT_EQ(DateTime::ParseExact("2024/3/5 7:08", "yyyy/M/d H:mm"), DateTime(2024, 3, 5, 7, 8));
}

TEST(DateTimeTest, GeneralParsingTakesTheUsualFormsAndConvertsZones) {
    constexpr int kUtc8 = 8 * 60;
    struct Case {
        const char* text;
        std::optional<DateTime> expected;
    };
    // Texts without a zone are taken as already in the given one; the others are shifted into it.
    // 10:00 at -01:30 is 11:30 UTC, hence 19:30 at +08:00. An hour offset needs two digits, so +8
    // is refused.
    const Case cases[] = {
        {"2024-03-05 23:59:58", DateTime(2024, 3, 5, 23, 59, 58)},
        {"2024-03-05 23:59:58 123", DateTime(2024, 3, 5, 23, 59, 58, 123)},
        {"2024/3/5 9:05:01", DateTime(2024, 3, 5, 9, 5, 1)},
        {"2024-03-05", DateTime(2024, 3, 5)},
        {" 2024-03-05T10:00 ", DateTime(2024, 3, 5, 10, 0)},
        {"2024-03-05T10:00:00.5", DateTime(2024, 3, 5, 10, 0, 0, 500)},
        {"2024-03-05T16:00:00Z", DateTime(2024, 3, 6, 0, 0)},
        {"2024-03-05T10:00:00+08:00", DateTime(2024, 3, 5, 10, 0)},
        {"2024-03-05T10:00:00-0130", DateTime(2024, 3, 5, 19, 30)},
        {"2024-03-05T10:00:00+09", DateTime(2024, 3, 5, 9, 0)},
        {"", std::nullopt},
        {"yesterday", std::nullopt},
        {"2024-03-32", std::nullopt},
        {"2024-03/05", std::nullopt},
        {"2024-03-05 25:00:00", std::nullopt},
        {"2024-03-05 10:00:00 trailing", std::nullopt},
        {"2024-03-05T10:00:00+8", std::nullopt},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(DateTime::Parse(c.text, kUtc8), c.expected) << c.text;
    }
}

}  // namespace
}  // namespace zorvek
