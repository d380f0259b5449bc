/*
 * Checks the calendar clock, the millisecond clock, the new-day mark and the time conversions.
 * Time is fully controlled: the fixture installs a manual clock, sets a device start time and
 * calls CheckNowTime to take that as the base. From then on only advancing the manual clock moves
 * time, until a server time or another CheckNowTime replaces the base. The new-day mark lives in
 * the dictionary store, for which each test has its own temporary store.
 */
#include "util/gm_time_utils.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "data/store/gm_dictionary_data.h"
#include "engine/device.h"
#include "engine/manual_clock.h"
#include "engine/time.h"
#include "support/log_capture.h"
#include "support/temp_store.h"

namespace zorvek {
namespace {

using zorvek::test::LogCapture;

// Device UTC ticks (since the Unix epoch) of a UTC+8 wall-clock time.
std::int64_t DeviceTicksAt(DateTime beijing) {
    // Subtracting two DateTime values already yields ticks, the unit SetStartTime is given here.
    return beijing - GMTimeUtils::mBeiJingTime;
}

class GMTimeUtilsTest : public ::testing::Test {
  protected:
    void SetUp() override {
        engine::Time::Reset(&clock);
        StartAt(DateTime(2024, 3, 5, 23, 59, 58));
    }
    // Runs before the fixture's members are destroyed, so engine time lets go of the manual clock
    // while it still exists.
    void TearDown() override { engine::Time::Reset(nullptr); }
    // The start time must be set before CheckNowTime, because a change to it is not noticed until
    // that call.
    void StartAt(DateTime beijing) {
        engine::Device::SetStartTime(DeviceTicksAt(beijing));
        GMTimeUtils::CheckNowTime();
    }
    engine::ManualClock clock;
    test::TempStore store;
};

TEST_F(GMTimeUtilsTest, TheDayChangesAtUtc8MidnightAndIsCountedOnce) {
    // No mark is stored yet, so the first call reports a new day and writes the current time as
    // the mark; the second finds the same day.
    EXPECT_TRUE(GMTimeUtils::IsNewDay());
    EXPECT_FALSE(GMTimeUtils::IsNewDay());
    EXPECT_EQ(GMDictionaryData::Instance().GetValue("DayTime", ""), "2024-03-05 23:59:58");

    clock.Advance(2.0);
    EXPECT_EQ(GMTimeUtils::CurrentNetTime(), DateTime(2024, 3, 6));
    EXPECT_TRUE(GMTimeUtils::IsNewDay());
    EXPECT_FALSE(GMTimeUtils::IsNewDay());
    // One second short of a full day, so it is 23:59:59 on the same date. The mark still reads
    // midnight afterwards: a call that returns false does not rewrite it.
    clock.Advance(86'399.0);
    EXPECT_FALSE(GMTimeUtils::IsNewDay());
    EXPECT_EQ(GMDictionaryData::Instance().GetValue("DayTime", ""), "2024-03-06 00:00:00");
}

TEST_F(GMTimeUtilsTest, AnUnreadableDayMarkCountsAsANewDay) {
    GMDictionaryData::Instance().SetValue("DayTime", std::string_view("garbage"));
    EXPECT_TRUE(GMTimeUtils::IsNewDay());
    // The first call replaced the unreadable mark with a valid one, so the day is not counted
    // twice.
    EXPECT_FALSE(GMTimeUtils::IsNewDay());
}

TEST_F(GMTimeUtilsTest, ChangingTheDeviceClockAfterStartMovesNothing) {
    clock.Advance(1.25);
    const DateTime now = GMTimeUtils::CurrentNetTime();
    const std::int64_t millis = GMTimeUtils::CurrentTimeMillis();
    // 23:59:58 plus 1.25 s, reduced from ticks to milliseconds.
    EXPECT_EQ(millis, DeviceTicksAt(DateTime(2024, 3, 5, 23, 59, 59, 250)) / DateTime::TicksPerMillisecond);

    engine::Device::SetStartTime(DeviceTicksAt(DateTime(2030, 1, 1)));
    EXPECT_EQ(GMTimeUtils::CurrentNetTime(), now);
    EXPECT_EQ(GMTimeUtils::CurrentTimeMillis(), millis);
}

TEST_F(GMTimeUtilsTest, TheServerTimeBecomesTheBaseOfTheCalendarButNotOfTheMillisecondClock) {
    clock.Advance(10.0);
    const std::int64_t millisBefore = GMTimeUtils::CurrentTimeMillis();
    EXPECT_FALSE(GMTimeUtils::IsNetTime());

    GMTimeUtils::SetNetTime(1'700'000'000);
    EXPECT_TRUE(GMTimeUtils::IsNetTime());
    // The reference instant stays at start, so the 10 s already gone count on the server base too.
    EXPECT_EQ(GMTimeUtils::CurrentNetTime(), DateTime(2023, 11, 15, 6, 13, 30));
    clock.Advance(0.5);
    EXPECT_EQ(GMTimeUtils::CurrentNetTime(), DateTime(2023, 11, 15, 6, 13, 30, 500));
    // The server time moved the calendar back to 2023, yet this clock only advances by the half
    // second that passed.
    EXPECT_EQ(GMTimeUtils::CurrentTimeMillis(), millisBefore + 500);

    LogCapture log;
    // Too large for the calendar: it is logged once and the previous server base stays in force.
    GMTimeUtils::SetNetTime(INT64_MAX / 2);
    EXPECT_EQ(log.lines.size(), 1u);
    EXPECT_EQ(GMTimeUtils::CurrentNetTime(), DateTime(2023, 11, 15, 6, 13, 30, 500));

    // Going back to the device base also clears the net-time flag.
    GMTimeUtils::CheckNowTime();
    EXPECT_FALSE(GMTimeUtils::IsNetTime());
}

TEST_F(GMTimeUtilsTest, UnixTimesBecomeUtc8WallClockTimes) {
    EXPECT_EQ(GMTimeUtils::GetDateTime(0), DateTime(1970, 1, 1, 8));
    EXPECT_EQ(GMTimeUtils::GetDateTime("1700000000"), DateTime(2023, 11, 15, 6, 13, 20));
    EXPECT_EQ(GMTimeUtils::MillisToDateTime(1'700'000'000'123), DateTime(2023, 11, 15, 6, 13, 20, 123));
    EXPECT_THROW(GMTimeUtils::GetDateTime("17e8"), std::invalid_argument);
    EXPECT_THROW(GMTimeUtils::GetDateTime(INT64_MAX), std::out_of_range);

    // The second argument picks the format: 1 gives year.month.day without padding, 2 gives an
    // empty text.
    EXPECT_EQ(GMTimeUtils::GetShowTime(1'700'000'000, 1), "2023.11.15");
    // This instant is 16:00 UTC on 4 March, exactly midnight of the 5th at UTC+8, so a missing
    // offset would show the wrong day.
    EXPECT_EQ(GMTimeUtils::GetShowTime(1'709'568'000, 1), "2024.3.5");
    EXPECT_EQ(GMTimeUtils::GetShowTime("1700000000", 1), "2023.11.15");
    EXPECT_EQ(GMTimeUtils::GetShowTime(1'700'000'000, 2), "");
    EXPECT_THROW(GMTimeUtils::GetShowTime("soon", 1), std::invalid_argument);
}

TEST_F(GMTimeUtilsTest, ConvertedTextsAreCutToWholeSecondsAndNeverFail) {
    struct Case {
        const char* text;
        DateTime expected;
    };
    // The cut drops the fraction toward the epoch: 999 ms vanish from 23:59:58, but half a second
    // before 08:00 on 1 January 1970 becomes 08:00, not 07:59:59. Unreadable texts fall back to
    // mBeiJingTime.
    const Case cases[] = {
        {"2024-03-05 23:59:58 999", DateTime(2024, 3, 5, 23, 59, 58)},
        {"2024/3/5 7:08:09", DateTime(2024, 3, 5, 7, 8, 9)},
        {"2024-03-05T00:00:00Z", DateTime(2024, 3, 5, 8, 0)},
        {"1970-01-01 07:59:59.5", DateTime(1970, 1, 1, 8)},
        {"", GMTimeUtils::mBeiJingTime},
        {"not a time", GMTimeUtils::mBeiJingTime},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(GMTimeUtils::GetConvertIntDateTime(c.text), c.expected) << c.text;
    }
}

TEST_F(GMTimeUtilsTest, TimeTextsAndSpansAgainstTheCurrentTime) {
    clock.Advance(0.25);
    EXPECT_EQ(GMTimeUtils::CurrentTime(), "2024-03-05 23:59:58 250");
    EXPECT_TRUE(GMTimeUtils::IsToday(DateTime(2024, 3, 5)));
    EXPECT_FALSE(GMTimeUtils::IsToday(DateTime(2024, 3, 6)));
    EXPECT_TRUE(GMTimeUtils::IsSameDay(DateTime(2024, 3, 5), DateTime(2024, 3, 5, 23, 59, 59)));

    struct Case {
        const char* text;
        const char* span;
        double millis;
    };
    // Spans are the current time, 23:59:58.250, minus the text, so later texts come out negative.
    // Days and the seven-digit fraction appear only when they are not zero: 1 day, 01:01:00.5 is
    // 86,400 + 3,660.5 s, or 90,060,500 ms.
    const Case cases[] = {
        {"2024-03-05 23:59:57 250", "00:00:01", 1000.0},
        {"2024-03-04 22:58:57 750", "1.01:01:00.5000000", 90'060'500.0},
        {"2024-03-06 00:00:00 250", "-00:00:02", -2000.0},
        {"2024-03-05 23:59:58 250", "00:00:00", 0.0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(GMTimeUtils::GetDataTimeSpan(c.text), c.span) << c.text;
        EXPECT_DOUBLE_EQ(GMTimeUtils::GetTimeSpan(std::string_view(c.text)), c.millis) << c.text;
    }
    // The milliseconds are required here, and a mismatch throws instead of falling back as the
    // conversion above does.
    EXPECT_THROW(GMTimeUtils::GetDataTimeSpan("2024-03-05 23:59:57"), std::invalid_argument);
    EXPECT_THROW(GMTimeUtils::GetTimeSpan(std::string_view("yesterday")), std::invalid_argument);
    EXPECT_EQ(GMTimeUtils::GetTimeSpan(GMTimeUtils::CurrentTimeMillis() - 1500), 1500);
}

}  // namespace
}  // namespace zorvek
