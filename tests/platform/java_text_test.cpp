#include "platform/java_text.h"

#include <gtest/gtest.h>

#include <string>

namespace zorvek {

namespace {

TEST(JavaTextTest, RoundTripsEveryPlaneAndReplacesWhatIsMalformed) {
    const struct {
        std::string utf8;
        std::u16string utf16;
    } cases[] = {
        {"", u""},
        {"abc", u"abc"},
        {"小明", u"小明"},
        // Beyond the basic plane: a surrogate pair, which JNI's modified UTF-8 would split.
        {"😀!", u"😀!"},
        {"\x7f\xc2\x80\xef\xbf\xbf\xf4\x8f\xbf\xbf", u"\u007f\u0080\uffff\U0010ffff"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(JavaText::FromUtf8(c.utf8), c.utf16) << c.utf8;
        EXPECT_EQ(JavaText::ToUtf8(c.utf16), c.utf8) << c.utf8;
    }
    const struct {
        std::string bad;
        std::u16string read;
    } malformed[] = {
        {"a\x80z", u"a\ufffdz"},                            // a lone continuation byte
        {"\xe5\xb0", u"\ufffd\ufffd"},                      // cut short
        {"\xc0\xaf", u"\ufffd\ufffd"},                      // overlong "/"
        {"\xed\xa0\x80", u"\ufffd\ufffd\ufffd"},            // a surrogate written out
        {"\xf4\x90\x80\x80", u"\ufffd\ufffd\ufffd\ufffd"},  // past U+10FFFF
        {"\xff", u"\ufffd"},
    };
    for (const auto& m : malformed) EXPECT_EQ(JavaText::FromUtf8(m.bad), m.read);
    EXPECT_EQ(JavaText::ToUtf8(std::u16string(1, u'\xd83d') + u"x"), "\xef\xbf\xbdx");
    EXPECT_EQ(JavaText::ToUtf8(std::u16string(1, u'\xde00')), "\xef\xbf\xbd");
}

}  // namespace

}  // namespace zorvek
