// The game's UTC+8 clock on the engine's real-time counter, day marks and time texts.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "util/date_time.h"

namespace zorvek {

// Every calendar result is a UTC+8 wall-clock time. The device's UTC clock is read once (on
// first use, through engine::Device); from then on time only advances with the engine's
// real-time counter, so changing the device clock moves nothing. Main thread only.
class GMTimeUtils {
  public:
    GMTimeUtils() = delete;

    // The Unix epoch as UTC+8 wall-clock time: 1970-01-01 08:00:00.
    static constexpr DateTime mBeiJingTime{DateTime::UnixEpochTicks + 8 * DateTime::TicksPerHour};
    // The text key of the last day mark in the dictionary data.
    static constexpr std::string_view DayTimeKey = "DayTime";

    // Takes the device time base now and forgets any server time (done on first use; tests call
    // it again after setting the device clock).
    static void CheckNowTime();
    // The server's time in whole seconds since the Unix epoch; from now on CurrentNetTime counts
    // from it. A value outside the years 1 to 9999 is refused with a warning.
    static void SetNetTime(std::int64_t netTime);
    static bool IsNetTime();

    // The server base once set, else the device base, advanced by the real time since start.
    static DateTime CurrentNetTime();
    // Milliseconds since the Unix epoch on the device base (never the server's).
    static std::int64_t CurrentTimeMillis();

    // mBeiJingTime + seconds; the text form must be a decimal integer (else std::invalid_argument).
    // Times outside the years 1 to 9999 throw std::out_of_range.
    static DateTime GetDateTime(std::int64_t seconds);
    static DateTime GetDateTime(std::string_view seconds);
    static DateTime MillisToDateTime(std::int64_t millis);
    // The written time (see DateTime::Parse; a zone in the text is converted to UTC+8) cut to
    // whole seconds toward mBeiJingTime; mBeiJingTime for an empty or unreadable text.
    static DateTime GetConvertIntDateTime(std::string_view text);

    static bool IsSameDay(DateTime a, DateTime b);
    static bool IsToday(DateTime time);
    // True once per UTC+8 calendar day: when the stored day mark is not today, today's time is
    // stored as the new mark.
    static bool IsNewDay();

    // CurrentNetTime as "yyyy-MM-dd HH:mm:ss fff".
    static std::string CurrentTime();
    // CurrentNetTime minus a "yyyy-MM-dd HH:mm:ss fff" text, as "[-][d.]hh:mm:ss[.fffffff]".
    // A text of another form throws std::invalid_argument.
    static std::string GetDataTimeSpan(std::string_view text);
    // The same difference in milliseconds.
    static double GetTimeSpan(std::string_view text);
    // CurrentTimeMillis() - millis.
    static std::int64_t GetTimeSpan(std::int64_t millis);

    // For type 1 the date of GetDateTime(seconds) as year.month.day without leading zeros
    // (2024.3.5); the empty text for any other type.
    static std::string GetShowTime(std::int64_t seconds, int type);
    static std::string GetShowTime(std::string_view seconds, int type);
};

}  // namespace zorvek
