// A wall-clock date and time without a zone: 100 ns ticks since 0001-01-01 00:00:00.
#pragma once

#include <compare>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace zorvek {

// Years 1 to 9999. Every operation that would leave that range throws std::out_of_range.
class DateTime {
  public:
    static constexpr std::int64_t TicksPerMillisecond = 10'000;
    static constexpr std::int64_t TicksPerSecond = 10'000'000;
    static constexpr std::int64_t TicksPerMinute = 60 * TicksPerSecond;
    static constexpr std::int64_t TicksPerHour = 60 * TicksPerMinute;
    static constexpr std::int64_t TicksPerDay = 24 * TicksPerHour;
    // 1970-01-01 00:00:00.
    static constexpr std::int64_t UnixEpochTicks = 621'355'968'000'000'000;
    // 9999-12-31 23:59:59.9999999.
    static constexpr std::int64_t MaxTicks = 3'155'378'975'999'999'999;

    constexpr DateTime() = default;
    constexpr explicit DateTime(std::int64_t ticks) : mTicks(ticks) {
        if (ticks < 0 || ticks > MaxTicks) {
            ThrowOutOfRange(ticks);
        }
    }
    // Throws std::out_of_range for a day that does not exist or a time of day out of range.
    DateTime(int year, int month, int day, int hour = 0, int minute = 0, int second = 0, int millisecond = 0);

    std::int64_t Ticks() const { return mTicks; }
    int Year() const;
    int Month() const;
    int Day() const;
    int Hour() const;
    int Minute() const;
    int Second() const;
    int Millisecond() const;
    // Midnight of the same day.
    DateTime Date() const;

    DateTime AddTicks(std::int64_t ticks) const;
    DateTime AddMilliseconds(std::int64_t milliseconds) const;
    DateTime AddSeconds(std::int64_t seconds) const;

    // The difference in ticks.
    friend std::int64_t operator-(DateTime a, DateTime b) { return a.mTicks - b.mTicks; }
    friend auto operator<=>(DateTime a, DateTime b) = default;

    // Pattern letters, by run length: yyyy (4 digits), M/MM, d/dd, H/HH, m/mm, s/ss (the longer
    // form zero-padded), f to fffffff (that many fraction digits); anything else stands as it is.
    std::string ToString(std::string_view format) const;
    // The text matched exactly against the same pattern letters (a one-letter field takes one or
    // two digits); none when it does not match or names no valid time.
    static std::optional<DateTime> ParseExact(std::string_view text, std::string_view format);
    // The usual written forms: a date "yyyy-M-d" or "yyyy/M/d", optionally followed by a space
    // or "T" and a time "H:mm" with optional ":ss" and a fraction of up to seven digits after
    // "." or a space, then optionally "Z" or an offset "+hh:mm", "+hhmm" or "+hh". A time with a
    // zone is converted to the wall clock of zoneOffsetMinutes; one without is taken as it stands.
    // Blanks around the text are ignored. None when the text is none of these.
    static std::optional<DateTime> Parse(std::string_view text, int zoneOffsetMinutes);

  private:
    [[noreturn]] static void ThrowOutOfRange(std::int64_t ticks);
    static std::optional<DateTime> FromParts(int year, int month, int day, int hour, int minute, int second,
                                             std::int64_t fractionTicks);

    std::int64_t mTicks = 0;
};

}  // namespace zorvek
