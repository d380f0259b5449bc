/*
 * Covers number extraction from names, clock texts and the escape sequences found in table texts.
 * Each test feeds literal inputs and compares whole results, so boundary rows matter as much as
 * the plain ones.
 */
#include "util/string_utils.h"

#include <gtest/gtest.h>

#include <limits>

namespace zorvek {

namespace {

TEST(StringUtilsTest, GetNumbersKeepsDigitsAndHyphensInOrder) {
    // Digits and hyphens are joined before parsing: "ab-1c2" gives "-12", while "a-b-1" gives
    // "--1", which is no number. The last row is one past the 32-bit maximum and yields no value
    // instead of wrapping.
    const struct {
        const char* name;
        std::optional<std::int32_t> expected;
    } cases[] = {
        {"Level12", 12},
        {"ab-1c2", -12},
        {"Block_007", 7},
        {"12-", std::nullopt},  // the hyphen after the digits makes the text unparsable
        {"a-b-1", std::nullopt},
        {"-", std::nullopt},
        {"NoDigits", std::nullopt},
        {"", std::nullopt},
        {"x2147483647", std::numeric_limits<std::int32_t>::max()},
        {"x-2147483648", std::numeric_limits<std::int32_t>::min()},
        {"x2147483648", std::nullopt},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(StringUtils::GetNumbers(c.name), c.expected) << c.name;
    }
}

TEST(StringUtilsTest, ClockTexts) {
    // 3725 s is 1 h, 2 min and 5 s; the short form drops the hour. Negative input shows as zero,
    // and hours run past 99 without wrapping into days.
    const struct {
        std::int64_t second;
        const char* hms;
        const char* ms;
    } cases[] = {
        {3725, "01:02:05", "02:05"},  {0, "00:00:00", "00:00"},    {-5, "00:00:00", "00:00"},
        {59, "00:00:59", "00:59"},    {3600, "01:00:00", "00:00"}, {360000, "100:00:00", "00:00"},
        {86399, "23:59:59", "59:59"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(StringUtils::GetHourAndMinAndSec(c.second), c.hms) << c.second;
        EXPECT_EQ(StringUtils::GetMinAndSec(c.second), c.ms) << c.second;
    }
}

TEST(StringUtilsTest, EscapeSequencesInTableTexts) {
    // In a raw literal `\n` is two characters, a backslash and an n; Wrap turns that pair into a
    // real line break.
    EXPECT_EQ(StringUtils::Wrap(R"(one\ntwo\n)"), "one\ntwo\n");
    EXPECT_EQ(StringUtils::Wrap(R"(back\slash \t stays)"), R"(back\slash \t stays)");
    EXPECT_EQ(StringUtils::SpecialCharacters(R"(\u3000\u3000提现\n)"), "\u3000\u3000提现\n");
    // Wrap runs first, so "\\u3000" never becomes a line break followed by text.
    EXPECT_EQ(StringUtils::SpecialCharacters(R"(a\nu3000)"), "a\nu3000");
}

}  // namespace

}  // namespace zorvek
