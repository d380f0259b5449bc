/*
 * Compares encoded form text with literal results. Letters, digits and -_.~*() pass unchanged; the
 * other bytes tried become a percent sign and two lowercase hex digits, so a space is %20, not a
 * plus, and a three-byte UTF-8 character gives three groups.
 */
#include "server/form_body_encoder.h"

#include <gtest/gtest.h>

#include <string>

namespace zorvek {
namespace {

TEST(FormBodyEncoderTest, EncodesReservedControlAndHighBytes) {
    struct Case {
        std::string text;
        std::string encoded;
    };
    const Case cases[] = {
        {"requestMsg={\"a\":1}", "requestMsg%3d%7b%22a%22%3a1%7d"},
        {"@&;:<>=?\"'/\\!#%+$,{}|^[]`",
         "%40%26%3b%3a%3c%3e%3d%3f%22%27%2f%5c%21%23%25%2b%24%2c%7b%7d%7c%5e%5b%5d%60"},
        {"a b", "a%20b"},
        {"\t\n\x1f\x7f", "%09%0a%1f%7f"},
        {"\xe6\x98\xb5", "%e6%98%b5"},
        {"AZaz09-_.~*()", "AZaz09-_.~*()"},
        {"", ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(FormBodyEncoder::Encode(c.text), c.encoded) << c.text;
    }
}

}  // namespace
}  // namespace zorvek
