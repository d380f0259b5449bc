/*
 * Checks percent-escaping in both directions, including input that is not validly escaped.
 */
#include "util/web_utility.h"

#include <gtest/gtest.h>

namespace zorvek {

namespace {

TEST(WebUtilityTest, EscapesEverythingOutsideTheUnreservedSet) {
    // Escaping works on UTF-8 bytes, so each Chinese character becomes three sequences. A space
    // becomes %20, never a plus.
    const struct {
        const char* text;
        const char* escaped;
    } cases[] = {
        {"AZaz09-._~", "AZaz09-._~"},
        {"a b+c", "a%20b%2Bc"},
        {"{\"k\":1}&=/?#%", "%7B%22k%22%3A1%7D%26%3D%2F%3F%23%25"},
        {"提现", "%E6%8F%90%E7%8E%B0"},
        {"", ""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(WebUtility::EscapeString(c.text), c.escaped) << c.text;
        EXPECT_EQ(WebUtility::UnescapeString(c.escaped), c.text) << c.escaped;
    }
}

TEST(WebUtilityTest, UnescapeKeepsMalformedSequences) {
    // Lowercase hex is accepted. In "%%41" the first percent sign has no two hex digits after it
    // and stays; reading resumes at the second, which gives "%A".
    const struct {
        const char* text;
        const char* expected;
    } cases[] = {
        {"%e6%8f%90", "提"}, {"100%", "100%"}, {"%4", "%4"},   {"%G1", "%G1"},
        {"a+b", "a+b"},      {"%%41", "%A"},   {"%41%", "A%"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(WebUtility::UnescapeString(c.text), c.expected) << c.text;
    }
}

}  // namespace

}  // namespace zorvek
