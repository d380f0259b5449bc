/*
 * Converts between a tick count and calendar fields, and between both and text. mTicks is the only
 * state; the date getters and ToString derive year, month and day from it through CivilDate, while
 * the time of day comes from plain remainders. In the other direction, the field constructor,
 * ParseExact and Parse all end in FromParts, which holds the validity rules. The parsers read
 * through a Scanner that only moves forward, so a failed step ends the parse with nullopt, whereas
 * the constructors and the Add methods throw.
 */
#include "util/date_time.h"

#include <fmt/format.h>

#include <chrono>
#include <stdexcept>

namespace zorvek {
namespace {

// Days from 0001-01-01 to 1970-01-01, the epoch of std::chrono::sys_days.
constexpr std::int64_t kDaysBeforeUnixEpoch = DateTime::UnixEpochTicks / DateTime::TicksPerDay;
// Indexed by a number of digits; the last entry equals TicksPerSecond. A fraction of n digits
// becomes ticks when multiplied by entry 7 - n: "123" is 123 * 10'000 = 1'230'000 ticks, or 123
// ms.
constexpr std::int64_t kPowersOfTen[] = {1, 10, 100, 1'000, 10'000, 100'000, 1'000'000, 10'000'000};
// The order matters: ParseExact uses a letter's position here as its index into parts, so the
// first six must stay in the order year, month, day, hour, minute, second.
constexpr std::string_view kPatternLetters = "yMdHmsf";

// For tick sums that are written to mTicks directly and so bypass the constructor's check.
bool InRange(std::int64_t ticks) {
    return ticks >= 0 && ticks <= DateTime::MaxTicks;
}

// Ticks must not be negative, so that the division rounds down to the start of the day. Tick 0
// gives day -719162 relative to 1970, which is 0001-01-01.
std::chrono::year_month_day CivilDate(std::int64_t ticks) {
    const std::int64_t days = ticks / DateTime::TicksPerDay - kDaysBeforeUnixEpoch;
    return std::chrono::year_month_day{std::chrono::sys_days{std::chrono::days{days}}};
}

// Counts how often the character at this position repeats without a break: 4 for "yyyy-MM" at 0.
// The bound is tested before the character is read, so a position at the end gives 0.
std::size_t RunLength(std::string_view format, std::size_t at) {
    std::size_t end = at;
    while (end < format.size() && format[end] == format[at]) {
        ++end;
    }
    return end - at;
}

// Reads digits from a text position by position.
class Scanner {
  public:
    explicit Scanner(std::string_view text) : mText(text) {}

    bool AtEnd() const { return mPos == mText.size(); }
    // Past the end this gives '\0', which is no digit, sign or separator, so callers can look
    // ahead without a bounds check.
    char Peek(std::size_t ahead = 0) const {
        return mPos + ahead < mText.size() ? mText[mPos + ahead] : '\0';
    }
    bool Take(char c) {
        // AtEnd tells a real '\0' in the text from the one Peek returns at the end; without it the
        // position could move beyond the text.
        if (Peek() != c || AtEnd()) {
            return false;
        }
        ++mPos;
        return true;
    }
    // Between min and max digits (as many as there are, up to max).
    bool Digits(std::size_t min, std::size_t max, std::int64_t& value, std::size_t* count = nullptr) {
        std::size_t taken = 0;
        value = 0;
        // Stops at max even if more digits follow and leaves them for the next step. With max 2,
        // "123" yields 12 and leaves "3". Callers ask for at most 7 digits, so value cannot
        // overflow.
        while (taken < max && IsDigit(Peek())) {
            value = value * 10 + (Peek() - '0');
            ++mPos;
            ++taken;
        }
        if (count != nullptr) {
            *count = taken;
        }
        // Digits already read stay consumed when there are too few, so a caller cannot try another
        // form from the same place.
        return taken >= min;
    }
    static bool IsDigit(char c) { return c >= '0' && c <= '9'; }

  private:
    std::string_view mText;
    std::size_t mPos = 0;
};

std::string_view Trim(std::string_view text) {
    constexpr std::string_view kBlanks = " \t\r\n";
    // Text made only of blanks has no first character to keep and must return here, since npos is
    // no valid start for substr.
    const std::size_t first = text.find_first_not_of(kBlanks);
    if (first == std::string_view::npos) {
        return {};
    }
    return text.substr(first, text.find_last_not_of(kBlanks) - first + 1);
}

// "Z" (0), or a sign with hh, hh:mm or hhmm; the offset in minutes east of UTC.
bool ReadZone(Scanner& scan, std::int64_t& minutes) {
    if (scan.Take('Z')) {
        minutes = 0;
        return true;
    }
    // Kept before Take moves past it, because the sign is needed again once the digits are read.
    const char sign = scan.Peek();
    if (!scan.Take('+') && !scan.Take('-')) {
        return false;
    }
    std::int64_t hours = 0;
    std::int64_t mins = 0;
    if (!scan.Digits(2, 2, hours)) {
        return false;
    }
    // After a colon two minute digits are required. Without one, minutes are read only if a digit
    // follows, so "+08" leaves them at 0, "+0830" gives 30 and "+083" fails.
    if (scan.Take(':')) {
        if (!scan.Digits(2, 2, mins)) {
            return false;
        }
    } else if (Scanner::IsDigit(scan.Peek()) && !scan.Digits(2, 2, mins)) {
        return false;
    }
    if (hours > 14 || mins > 59) {
        return false;
    }
    // "-05:30" becomes -(5 * 60 + 30) = -330.
    minutes = (sign == '-' ? -1 : 1) * (hours * 60 + mins);
    return true;
}

}  // namespace

void DateTime::ThrowOutOfRange(std::int64_t ticks) {
    throw std::out_of_range(fmt::format("{} ticks is outside the years 1 to 9999.", ticks));
}

DateTime::DateTime(int year, int month, int day, int hour, int minute, int second, int millisecond) {
    // FromParts takes the fraction in ticks, so 250 ms is passed as 2'500'000. A failed range test
    // and an impossible date both arrive as nullopt and become the same exception.
    const std::optional<DateTime> made =
        millisecond >= 0 && millisecond < 1000
            ? FromParts(year, month, day, hour, minute, second, millisecond * TicksPerMillisecond)
            : std::nullopt;
    if (!made) {
        throw std::out_of_range(fmt::format("{}-{}-{} {}:{}:{}.{} is not a valid date and time.", year, month,
                                            day, hour, minute, second, millisecond));
    }
    mTicks = made->mTicks;
}

std::optional<DateTime> DateTime::FromParts(int year, int month, int day, int hour, int minute, int second,
                                            std::int64_t fractionTicks) {
    // These tests come before the chrono types are built, because a negative month or day would
    // wrap when cast to unsigned. They also keep the tick sum below within 0 to MaxTicks.
    if (year < 1 || year > 9999 || month < 1 || month > 12 || day < 1 || day > 31 || hour < 0 || hour > 23 ||
        minute < 0 || minute > 59 || second < 0 || second > 59 || fractionTicks < 0 ||
        fractionTicks >= TicksPerSecond) {
        return std::nullopt;
    }
    const std::chrono::year_month_day date{std::chrono::year{year},
                                           std::chrono::month{static_cast<unsigned>(month)},
                                           std::chrono::day{static_cast<unsigned>(day)}};
    // A day up to 31 may still be missing from its month: 2023-02-29 passes the tests above and is
    // rejected here.
    if (!date.ok()) {
        return std::nullopt;
    }
    const std::int64_t days = std::chrono::sys_days{date}.time_since_epoch().count() + kDaysBeforeUnixEpoch;
    DateTime made;
    made.mTicks = days * TicksPerDay + hour * TicksPerHour + minute * TicksPerMinute +
                  second * TicksPerSecond + fractionTicks;
    return made;
}

int DateTime::Year() const {
    return static_cast<int>(CivilDate(mTicks).year());
}

int DateTime::Month() const {
    return static_cast<int>(static_cast<unsigned>(CivilDate(mTicks).month()));
}

int DateTime::Day() const {
    return static_cast<int>(static_cast<unsigned>(CivilDate(mTicks).day()));
}

// Each time getter removes the larger units with a remainder and then divides by its own unit, so
// no calendar conversion is needed.
int DateTime::Hour() const {
    return static_cast<int>(mTicks % TicksPerDay / TicksPerHour);
}

int DateTime::Minute() const {
    return static_cast<int>(mTicks % TicksPerHour / TicksPerMinute);
}

int DateTime::Second() const {
    return static_cast<int>(mTicks % TicksPerMinute / TicksPerSecond);
}

int DateTime::Millisecond() const {
    return static_cast<int>(mTicks % TicksPerSecond / TicksPerMillisecond);
}

DateTime DateTime::Date() const {
    return DateTime(mTicks - mTicks % TicksPerDay);
}

DateTime DateTime::AddTicks(std::int64_t ticks) const {
    // The limits are compared with the distance left on either side rather than with the sum,
    // which could overflow before it was tested.
    if (ticks > MaxTicks - mTicks || ticks < -mTicks) {
        throw std::out_of_range(fmt::format("Adding {} ticks leaves the years 1 to 9999.", ticks));
    }
    return DateTime(mTicks + ticks);
}

DateTime DateTime::AddMilliseconds(std::int64_t milliseconds) const {
    // Only keeps the multiplication below from overflowing; whether the result fits this
    // particular date is decided in AddTicks.
    if (milliseconds > MaxTicks / TicksPerMillisecond || milliseconds < -MaxTicks / TicksPerMillisecond) {
        throw std::out_of_range(fmt::format("Adding {} ms leaves the years 1 to 9999.", milliseconds));
    }
    return AddTicks(milliseconds * TicksPerMillisecond);
}

DateTime DateTime::AddSeconds(std::int64_t seconds) const {
    // The same guard as in AddMilliseconds, with the limit in seconds.
    if (seconds > MaxTicks / TicksPerSecond || seconds < -MaxTicks / TicksPerSecond) {
        throw std::out_of_range(fmt::format("Adding {} s leaves the years 1 to 9999.", seconds));
    }
    return AddTicks(seconds * TicksPerSecond);
}

std::string DateTime::ToString(std::string_view format) const {
    const std::chrono::year_month_day date = CivilDate(mTicks);
    std::string out;
    for (std::size_t at = 0; at < format.size();) {
        const char letter = format[at];
        // Separators and other literals are copied one at a time; there is no way to escape a
        // pattern letter.
        if (kPatternLetters.find(letter) == std::string_view::npos) {
            out.push_back(letter);
            ++at;
            continue;
        }
        const std::size_t width = RunLength(format, at);
        at += width;
        std::int64_t value = 0;
        switch (letter) {
            case 'y':
                value = static_cast<int>(date.year());
                // One or two letters give the year within its century, so 2024 with "yy" is
                // written as 24.
                value = width <= 2 ? value % 100 : value;
                break;
            case 'M':
                value = static_cast<unsigned>(date.month());
                break;
            case 'd':
                value = static_cast<unsigned>(date.day());
                break;
            case 'H':
                value = Hour();
                break;
            case 'm':
                value = Minute();
                break;
            case 's':
                value = Second();
                break;
            default: {
                // More than seven letters still give seven digits, the full resolution of a tick.
                // The division cuts off and does not round: 1'239'000 ticks with "fff" give 123.
                const std::size_t digits = std::min<std::size_t>(width, 7);
                value = mTicks % TicksPerSecond / kPowersOfTen[7 - digits];
                out += fmt::format("{:0{}}", value, digits);
                // Goes on with the outer loop, past the shared formatting below, which would pad
                // to the uncapped width.
                continue;
            }
        }
        // The run length is a minimum width: March is "3" with "M" and "03" with "MM", while
        // December is "12" with both.
        out += fmt::format("{:0{}}", value, width);
    }
    return out;
}

std::optional<DateTime> DateTime::ParseExact(std::string_view text, std::string_view format) {
    Scanner scan(text);
    // Fields that the format leaves out keep these values, so a format with only a time yields a
    // time on 0001-01-01.
    std::int64_t parts[6] = {1, 1, 1, 0, 0, 0};  // y M d H m s
    std::int64_t fraction = 0;
    for (std::size_t at = 0; at < format.size();) {
        const char letter = format[at];
        const std::size_t slot = kPatternLetters.find(letter);
        if (slot == std::string_view::npos) {
            if (!scan.Take(letter)) {
                return std::nullopt;
            }
            ++at;
            continue;
        }
        const std::size_t width = RunLength(format, at);
        at += width;
        std::int64_t value = 0;
        if (letter == 'f') {
            // The width test must come first, as it also keeps the index 7 - width below from
            // going negative.
            if (width > 7 || !scan.Digits(width, width, value)) {
                return std::nullopt;
            }
            fraction = value * kPowersOfTen[7 - width];
        } else if (letter == 'y') {
            // Only "yyyy" is accepted here, so text that ToString wrote with a shorter year cannot
            // be read back.
            if (width != 4 || !scan.Digits(4, 4, value)) {
                return std::nullopt;
            }
            parts[0] = value;
        } else {
            // The run length is the minimum and 2 the maximum: "MM" needs both digits, "M" takes
            // one or two.
            if (width > 2 || !scan.Digits(width, 2, value)) {
                return std::nullopt;
            }
            parts[slot] = value;
        }
    }
    // Text left over after the format is used up is a mismatch.
    if (!scan.AtEnd()) {
        return std::nullopt;
    }
    return FromParts(static_cast<int>(parts[0]), static_cast<int>(parts[1]), static_cast<int>(parts[2]),
                     static_cast<int>(parts[3]), static_cast<int>(parts[4]), static_cast<int>(parts[5]),
                     fraction);
}

std::optional<DateTime> DateTime::Parse(std::string_view text, int zoneOffsetMinutes) {
    Scanner scan(Trim(text));
    std::int64_t year = 0;
    std::int64_t month = 0;
    std::int64_t day = 0;
    if (!scan.Digits(4, 4, year)) {
        return std::nullopt;
    }
    // Remembered so that the second separator must equal the first: "2024-5/1" is rejected.
    const char separator = scan.Peek();
    if ((separator != '-' && separator != '/') || !scan.Take(separator) || !scan.Digits(1, 2, month) ||
        !scan.Take(separator) || !scan.Digits(1, 2, day)) {
        return std::nullopt;
    }
    std::int64_t hour = 0;
    std::int64_t minute = 0;
    std::int64_t second = 0;
    std::int64_t fraction = 0;
    std::optional<std::int64_t> zone;
    // A date alone skips this block and means midnight, with no zone applied.
    if (!scan.AtEnd()) {
        if (!scan.Take(' ') && !scan.Take('T')) {
            return std::nullopt;
        }
        if (!scan.Digits(1, 2, hour) || !scan.Take(':') || !scan.Digits(2, 2, minute)) {
            return std::nullopt;
        }
        if (scan.Take(':') && !scan.Digits(2, 2, second)) {
            return std::nullopt;
        }
        // A space starts a fraction only when a digit follows. Take(Peek()) then consumes
        // whichever of the two marks was found.
        if ((scan.Peek() == '.' || (scan.Peek() == ' ' && Scanner::IsDigit(scan.Peek(1)))) &&
            scan.Take(scan.Peek())) {
            std::size_t digits = 0;
            if (!scan.Digits(1, 7, fraction, &digits)) {
                return std::nullopt;
            }
            // Scales by the digits actually read: ".5" becomes 5 * 1'000'000 = 5'000'000 ticks,
            // half a second.
            fraction *= kPowersOfTen[7 - digits];
        }
        std::int64_t minutes = 0;
        if (!scan.AtEnd()) {
            // Whatever remains here must be a zone, so an eighth fraction digit or a stray word
            // fails the parse.
            if (!ReadZone(scan, minutes)) {
                return std::nullopt;
            }
            zone = minutes;
        }
    }
    if (!scan.AtEnd()) {
        return std::nullopt;
    }
    std::optional<DateTime> made =
        FromParts(static_cast<int>(year), static_cast<int>(month), static_cast<int>(day),
                  static_cast<int>(hour), static_cast<int>(minute), static_cast<int>(second), fraction);
    if (made && zone) {
        // Subtracting the text's own offset gives UTC, and adding zoneOffsetMinutes gives the
        // wanted wall clock. Midnight "Z" with 480 becomes 08:00; with "+09:00" the shift is 480 -
        // 540 = -60 minutes.
        const std::int64_t shifted = made->mTicks + (zoneOffsetMinutes - *zone) * TicksPerMinute;
        // The shift can cross either end of the range, for example late on 9999-12-31; that counts
        // as unparsable and does not throw.
        if (!InRange(shifted)) {
            return std::nullopt;
        }
        made->mTicks = shifted;
    }
    return made;
}

}  // namespace zorvek
