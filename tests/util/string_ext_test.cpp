/*
 * Pins down text helpers on UTF-8 input whose positions are counted in UTF-16 units. Most tests
 * run a table of cases through one loop and print the input when a row fails. Malformed bytes are
 * part of the tables.
 */
#include "util/string_ext.h"

#include <gtest/gtest.h>

namespace zorvek {

namespace {

TEST(StringExtTest, IsNullOrEmpty) {
    const char* none = nullptr;
    EXPECT_TRUE(StringExt::IsNullOrEmpty(none));
    EXPECT_TRUE(StringExt::IsNullOrEmpty(""));
    EXPECT_TRUE(StringExt::IsNullOrEmpty(std::string()));
    EXPECT_FALSE(StringExt::IsNullOrEmpty(" "));
    EXPECT_FALSE(StringExt::IsNullOrEmpty(std::string("x")));
}

TEST(StringExtTest, RemoveWhitespaceDropsAsciiAndUnicodeSpaces) {
    // The last expected value is split in two because `b` is a hex digit: written together,
    // `\xFFb` would be read as one escape.
    const struct {
        const char* text;
        const char* expected;
    } cases[] = {
        {" a b\tc\r\n", "abc"},
        {"\u3000\u3000提现\u00A0规则\u2003", "提现规则"},
        {"   ", ""},
        {"nospace", "nospace"},
        {"bad\xFF byte",
         "bad\xFF"
         "byte"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(StringExt::RemoveWhitespace(c.text), c.expected) << c.text;
    }
}

TEST(StringExtTest, AllIndexOfCountsUtf16Units) {
    // A stray `\xFF` counts as one unit, so the line break after it is found at 1.
    const struct {
        const char* text;
        char16_t value;
        std::vector<int> expected;
    } cases[] = {
        {"a\nb\nc\n", u'\n', {1, 3, 5}},
        {"none", u'\n', {}},
        {"", u'x', {}},
        // Two-byte and three-byte characters are one unit each; 😀 (4 bytes) is two units.
        {"é\n中\n😀\n", u'\n', {1, 3, 6}},
        {"中a中", u'中', {0, 2}},
        {"😀", u'\xD83D', {0}},
        {"😀", u'\xDE00', {1}},
        {"\xFF\n", u'\n', {1}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(StringExt::AllIndexOf(c.text, c.value), c.expected) << c.text;
    }
}

TEST(StringExtTest, SubstringUsesUtf16Positions) {
    // The text has five units: a at 0, 中 at 1, 😀 at 2 and 3, b at 4. A negative start still uses
    // up length: -3 with length 5 ends before 2, which leaves "a中".
    const struct {
        int start;
        int length;
        const char* expected;
    } cases[] = {
        {0, 100, "a中😀b"}, {1, 1, "中"}, {2, 2, "😀"}, {4, 1, "b"},
        {-3, 5, "a中"},    {5, 3, ""},   {1, 0, ""},  {3, 2, "b"},  // a start inside 😀 leaves it out
    };
    for (const auto& c : cases) {
        EXPECT_EQ(StringExt::Substring("a中😀b", c.start, c.length), c.expected) << c.start << "," << c.length;
    }
}

}  // namespace

}  // namespace zorvek
