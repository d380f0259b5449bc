/*
 * Checks percent-encoding of form bodies in both directions. Encoding works byte by byte and
 * writes lower-case hex, while decoding accepts either case and refuses the whole input when an
 * escape is malformed.
 */
#include "engine/form_codec.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace engine {
namespace {

TEST(FormCodecTest, EncodesReservedControlAndHighBytes) {
    struct Case {
        std::string text;
        std::string encoded;
    };
    // A space becomes %20 and not a plus sign, so a literal plus must be escaped as %2b to survive
    // decoding. UTF-8 text is escaped one byte at a time.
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
        EXPECT_EQ(FormCodec::Encode(c.text), c.encoded) << c.text;
    }
}

// An expected nullopt means the input must be refused, which is distinct from decoding to an empty
// string.
struct DecodeCase {
    const char* name;
    std::string input;
    std::optional<std::string> expected;
};

class FormCodecDecodeCases : public ::testing::TestWithParam<DecodeCase> {};

TEST_P(FormCodecDecodeCases, DecodesOrRefuses) {
    EXPECT_EQ(FormCodec::Decode(GetParam().input), GetParam().expected);
}

// The lambda turns each case name into part of the test name, so names must be unique and use only
// letters, digits and underscores. NulByte passes a length of 3, because a plain literal would end
// at the zero byte.
INSTANTIATE_TEST_SUITE_P(Body, FormCodecDecodeCases,
                         ::testing::Values(DecodeCase{"Plain", "abc", "abc"},
                                           DecodeCase{"LowerHex", "%7b%22a%22%3a1%7d", R"({"a":1})"},
                                           DecodeCase{"UpperHex", "%7B%5D", "{]"},
                                           DecodeCase{"SpaceBothWays", "a%20b+c", "a b c"},
                                           DecodeCase{"Utf8Bytes", "%e5%85%83", "\xe5\x85\x83"},
                                           DecodeCase{"NulByte", "a%00b", std::string("a\0b", 3)},
                                           DecodeCase{"TruncatedEscape", "abc%4", std::nullopt},
                                           DecodeCase{"LoneePercent", "%", std::nullopt},
                                           DecodeCase{"NotHex", "%g1", std::nullopt}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace engine
