/*
 * Checks Decimal mainly through its text form, because ToString shows the scale that comparison by
 * value ignores. Parsing comes first since the other tests build their operands from text through
 * D. Arithmetic is then checked for sign, scale and rounding, and the last tests cover the limits
 * of the range and ordering by value.
 */
#include "puzzle/decimal.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

namespace zorvek {
namespace {

// Throws on unparsable text, so a mistyped literal ends the test with that text instead of
// dereferencing an empty optional.
Decimal D(const char* text) {
    const auto value = Decimal::Parse(text);
    if (!value) throw std::invalid_argument(text);
    return *value;
}

TEST(DecimalTest, ParseKeepsScaleAndRoundsExtraDigits) {
    // The largest value has 29 digits, so a 29-digit number fits only up to
    // 79228162514264337593543950335. The mantissa 12345678901234567890123456789 fits with 28
    // decimals; twenty-nine nines do not, so one decimal is dropped and the rest rounds up to 10
    // with 27 decimals.
    const std::pair<const char*, const char*> cases[] = {
        {"0.1", "0.1"},
        {" -12.50 ", "-12.50"},
        {"+.5", "0.5"},
        {"7.", "7"},
        {"-0.00", "0.00"},
        {"79228162514264337593543950335", "79228162514264337593543950335"},
        {"0.00000000000000000000000000015", "0.0000000000000000000000000002"},  // half to even, up
        {"0.00000000000000000000000000025", "0.0000000000000000000000000002"},  // half to even, down
        {"0.000000000000000000000000000251", "0.0000000000000000000000000003"},
        {"1.2345678901234567890123456789", "1.2345678901234567890123456789"},
        {"12.345678901234567890123456789", "12.345678901234567890123456789"},
        {"9.9999999999999999999999999999", "10.000000000000000000000000000"},  // 29 digits do not fit
    };
    for (const auto& [text, shown] : cases) {
        EXPECT_EQ(D(text).ToString(), shown) << text;
    }
    for (const char* bad :
         {"", " ", "-", ".", "1.2.3", "--1", "1e5", "1,5", "0x10", "79228162514264337593543950336"}) {
        EXPECT_FALSE(Decimal::Parse(bad).has_value()) << bad;
    }
}

TEST(DecimalTest, ArithmeticKeepsExactScalesAndRoundsHalfToEven) {
    struct Case {
        const char* a;
        char op;
        const char* b;
        const char* result;
    };
    // Products add the scales of their operands: 1.0 * 0.5 has 1 + 1 decimals and shows 0.50. A
    // zero sum keeps its scale and loses its sign. At the top of the range there is no room for a
    // decimal, so ...334 + 0.5 is a tie and goes to the even ...334.
    const Case cases[] = {
        {"0.1", '+', "0.2", "0.3"},
        {"1", '-', "0.25", "0.75"},
        {"0.25", '-', "1", "-0.75"},
        {"-1.5", '+', "1.5", "0.0"},
        {"1.0", '*', "0.5", "0.50"},
        {"-0.3", '*', "0.3", "-0.09"},
        {"0.00000000000001", '*', "0.000000000000015", "0.0000000000000000000000000002"},
        {"0.00000000000001", '*', "0.000000000000025", "0.0000000000000000000000000002"},
        {"1", '/', "4", "0.25"},
        {"10.00", '/', "2", "5.00"},
        {"1", '/', "0.5", "2"},
        {"1", '/', "3", "0.3333333333333333333333333333"},
        {"2", '/', "3", "0.6666666666666666666666666667"},
        {"10", '/', "3", "3.3333333333333333333333333333"},
        {"-7", '/', "2", "-3.5"},
        {"79228162514264337593543950335", '+', "0.4", "79228162514264337593543950335"},
        {"79228162514264337593543950334", '+', "0.5", "79228162514264337593543950334"},
        {"7922816251426433759354395033.5", '*', "1", "7922816251426433759354395033.5"},
        {"0.9999999999999999999999999999", '+', "0.0000000000000000000000000001",
         "1.0000000000000000000000000000"},
    };
    for (const Case& c : cases) {
        const Decimal a = D(c.a);
        const Decimal b = D(c.b);
        const Decimal result = c.op == '+' ? a + b : c.op == '-' ? a - b : c.op == '*' ? a * b : a / b;
        EXPECT_EQ(result.ToString(), c.result) << c.a << " " << c.op << " " << c.b;
    }
}

TEST(DecimalTest, OverflowAndDivisionByZeroThrow) {
    const Decimal max = D("79228162514264337593543950335");
    EXPECT_THROW(max + Decimal(1), std::overflow_error);
    EXPECT_THROW(max * D("1.1"), std::overflow_error);
    EXPECT_THROW(max / D("0.5"), std::overflow_error);
    EXPECT_THROW(Decimal(1) / D("0.00"), std::domain_error);
    // No overflow here: the product has the same 29 digits as max with one of them behind the
    // point, so it stays exact.
    EXPECT_EQ((max * D("0.1")).ToString(), "7922816251426433759354395033.5");
}

TEST(DecimalTest, ComparesByValue) {
    EXPECT_EQ(D("1.0"), Decimal(1));
    EXPECT_EQ(D("-0.0"), Decimal(0));
    EXPECT_LT(D("-2"), D("-1.99"));
    EXPECT_GT(D("0.30"), D("0.299999999999999999999999999"));
    EXPECT_LT(D("79228162514264337593543950334"), D("79228162514264337593543950335"));
    // The operands are equal, so only the text tells which came back: on a tie Min returns the
    // second, shown as 1 and not 1.0.
    EXPECT_EQ(Decimal::Min(D("1.0"), Decimal(1)).ToString(), "1");
    EXPECT_EQ(Decimal(-42).ToString(), "-42");
}

}  // namespace
}  // namespace zorvek
