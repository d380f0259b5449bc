/*
 * Tells the current time from a base reading plus the time elapsed on the engine's real-time
 * counter, and converts, compares and formats times. One process-wide ClockState holds the base;
 * it is filled on first use through State or afresh by CheckNowTime, and SetNetTime can put a
 * server time in its place. Conversions from seconds, milliseconds and ticks are offsets from
 * mBeiJingTime. IsNewDay also keeps a mark in the dictionary data.
 */
#include "util/gm_time_utils.h"

#include <fmt/format.h>

#include <charconv>
#include <stdexcept>

#include "data/store/gm_dictionary_data.h"
#include "engine/device.h"
#include "engine/log.h"
#include "engine/time.h"

namespace zorvek {
namespace {

constexpr int kZoneOffsetMinutes = 8 * 60;
// Both CurrentTime and ParseTime use this form, so text from the one can be given to the methods
// that measure a span from text.
constexpr std::string_view kTimeFormat = "yyyy-MM-dd HH:mm:ss fff";
constexpr std::string_view kDayMarkFormat = "yyyy-MM-dd HH:mm:ss";

struct ClockState {
    bool checked = false;
    bool isNetTime = false;
    // Ticks since the Unix epoch.
    std::int64_t mStartTime = 0;
    // In ticks, and used as the base only while isNetTime is set.
    std::int64_t mNetTime = 0;
    // The real-time counter when mStartTime was taken.
    double m_CheckTimeSinceStart = 0.0;
};

// Gives the state without the first-use check. CheckNowTime must use this one, since State calls
// CheckNowTime.
ClockState& RawState() {
    static ClockState state;
    return state;
}

ClockState& State() {
    ClockState& state = RawState();
    if (!state.checked) {
        GMTimeUtils::CheckNowTime();
    }
    return state;
}

double SecondsSinceCheck(const ClockState& state) {
    return engine::Time::RealtimeSinceStartup() - state.m_CheckTimeSinceStart;
}

std::int64_t ParseSeconds(std::string_view text) {
    std::int64_t value = 0;
    const char* last = text.data() + text.size();
    const auto result = std::from_chars(text.data(), last, value);
    // The whole text must be one number: empty text, a leading blank or plus sign, trailing
    // characters and values beyond 64 bits all throw.
    if (text.empty() || result.ec != std::errc{} || result.ptr != last) {
        throw std::invalid_argument(fmt::format("'{}' is not a whole number of seconds.", text));
    }
    return value;
}

DateTime ParseTime(std::string_view text) {
    const std::optional<DateTime> parsed = DateTime::ParseExact(text, kTimeFormat);
    if (!parsed) {
        throw std::invalid_argument(fmt::format("'{}' is not a time of the form {}.", text, kTimeFormat));
    }
    return *parsed;
}

// [-][d.]hh:mm:ss[.fffffff]
std::string FormatSpan(std::int64_t ticks) {
    std::string out = ticks < 0 ? "-" : "";
    // Negated as unsigned, because the lowest 64-bit value has no positive counterpart in the
    // signed type.
    const std::uint64_t magnitude =
        ticks < 0 ? 0 - static_cast<std::uint64_t>(ticks) : static_cast<std::uint64_t>(ticks);
    const auto perDay = static_cast<std::uint64_t>(DateTime::TicksPerDay);
    const auto perSecond = static_cast<std::uint64_t>(DateTime::TicksPerSecond);
    const std::uint64_t days = magnitude / perDay;
    const std::uint64_t seconds = magnitude % perDay / perSecond;
    const std::uint64_t fraction = magnitude % perSecond;
    if (days != 0) {
        out += fmt::format("{}.", days);
    }
    // 93'784 seconds are one day and 7'384 seconds, written as "1.02:03:04".
    out += fmt::format("{:02}:{:02}:{:02}", seconds / 3600, seconds / 60 % 60, seconds % 60);
    if (fraction != 0) {
        out += fmt::format(".{:07}", fraction);
    }
    return out;
}

}  // namespace

// Takes both readings together, so that later elapsed time is counted from this base. It also
// drops any server time set before.
void GMTimeUtils::CheckNowTime() {
    ClockState& state = RawState();
    state.checked = true;
    state.isNetTime = false;
    state.mNetTime = 0;
    state.mStartTime = engine::Device::SystemUtcTicks();
    state.m_CheckTimeSinceStart = engine::Time::RealtimeSinceStartup();
}

void GMTimeUtils::SetNetTime(std::int64_t netTime) {
    ClockState& state = State();
    try {
        // A trial run whose result is discarded: it throws for a time outside the calendar, which
        // also ensures that the multiplication below cannot overflow. A rejected value leaves the
        // earlier state in place.
        static_cast<void>(mBeiJingTime.AddSeconds(netTime));
    } catch (const std::out_of_range&) {
        engine::Log::Warning("The server time {0} is out of range and was not taken.", netTime);
        return;
    }
    state.mNetTime = netTime * DateTime::TicksPerSecond;
    state.isNetTime = true;
}

bool GMTimeUtils::IsNetTime() {
    return State().isNetTime;
}

DateTime GMTimeUtils::CurrentNetTime() {
    const ClockState& state = State();
    const std::int64_t base = state.isNetTime ? state.mNetTime : state.mStartTime;
    const auto elapsed =
        static_cast<std::int64_t>(SecondsSinceCheck(state) * static_cast<double>(DateTime::TicksPerSecond));
    return mBeiJingTime.AddTicks(base + elapsed);
}

std::int64_t GMTimeUtils::CurrentTimeMillis() {
    const ClockState& state = State();
    // Based on the device clock even when a server time is set, and counted from the Unix epoch.
    return state.mStartTime / DateTime::TicksPerMillisecond +
           static_cast<std::int64_t>(SecondsSinceCheck(state) * 1000.0);
}

DateTime GMTimeUtils::GetDateTime(std::int64_t seconds) {
    return mBeiJingTime.AddSeconds(seconds);
}

DateTime GMTimeUtils::GetDateTime(std::string_view seconds) {
    return GetDateTime(ParseSeconds(seconds));
}

DateTime GMTimeUtils::MillisToDateTime(std::int64_t millis) {
    return mBeiJingTime.AddMilliseconds(millis);
}

DateTime GMTimeUtils::GetConvertIntDateTime(std::string_view text) {
    const std::optional<DateTime> parsed = DateTime::Parse(text, kZoneOffsetMinutes);
    if (!parsed) {
        // Text that cannot be parsed gives mBeiJingTime itself and no error.
        return mBeiJingTime;
    }
    const std::int64_t sinceEpoch = *parsed - mBeiJingTime;
    // Drops the part below a second. The remainder carries the sign of the difference, so earlier
    // times move towards mBeiJingTime: -1.5 s becomes -1 s.
    return mBeiJingTime.AddTicks(sinceEpoch - sinceEpoch % DateTime::TicksPerSecond);
}

bool GMTimeUtils::IsSameDay(DateTime a, DateTime b) {
    return a.Date() == b.Date();
}

bool GMTimeUtils::IsToday(DateTime time) {
    return IsSameDay(time, CurrentNetTime());
}

bool GMTimeUtils::IsNewDay() {
    GMDictionaryData& dictionary = GMDictionaryData::Instance();
    const std::string mark = dictionary.GetValue(DayTimeKey, "");
    // An empty mark means that no day was recorded yet; an unreadable one turns into mBeiJingTime
    // and so normally counts as another day.
    if (!mark.empty() && IsToday(GetConvertIntDateTime(mark))) {
        return false;
    }
    // Answering true also records the day, so a second call on the same day returns false.
    dictionary.SetValue(DayTimeKey, std::string_view(CurrentNetTime().ToString(kDayMarkFormat)));
    return true;
}

std::string GMTimeUtils::CurrentTime() {
    return CurrentNetTime().ToString(kTimeFormat);
}

std::string GMTimeUtils::GetDataTimeSpan(std::string_view text) {
    // Positive when the given time lies in the past; text in another form throws from ParseTime.
    return FormatSpan(CurrentNetTime() - ParseTime(text));
}

double GMTimeUtils::GetTimeSpan(std::string_view text) {
    return static_cast<double>(CurrentNetTime() - ParseTime(text)) /
           static_cast<double>(DateTime::TicksPerMillisecond);
}

std::int64_t GMTimeUtils::GetTimeSpan(std::int64_t millis) {
    return CurrentTimeMillis() - millis;
}

std::string GMTimeUtils::GetShowTime(std::int64_t seconds, int type) {
    if (type != 1) {
        return {};
    }
    const DateTime date = GetDateTime(seconds);
    // Without zero padding, as in "2024.3.5".
    return fmt::format("{}.{}.{}", date.Year(), date.Month(), date.Day());
}

std::string GMTimeUtils::GetShowTime(std::string_view seconds, int type) {
    // The number is parsed before type is looked at, so malformed text throws for every type.
    return GetShowTime(ParseSeconds(seconds), type);
}

}  // namespace zorvek
