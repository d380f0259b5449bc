/*
 * Checks an expression evaluator that must answer as C# would for bools and ints, although a
 * parsing library does the work underneath. A table of texts, parameters and expected outcomes
 * runs through a single evaluator, and each outcome is either a value or part of an error message.
 * Further tests cover the full error text, the list of names a text reads, and a lambda that is
 * parsed once and then invoked with new values.
 */
#include "events/mu_parser_lambda_evaluator.h"

#include <gtest/gtest.h>

#include <string>
#include <variant>
#include <vector>

#include "events/lambda_error.h"
#include "events/mu_parser_lambda.h"

namespace zorvek {
namespace {

struct Case {
    std::string expression;
    std::vector<LambdaParameter> parameters;
    // The value C# gives, or a part of the error.
    std::variant<LambdaValue, std::string> expected;
};

// Runs one case and accepts exactly one kind of outcome. A fatal assertion in here returns from
// this function only, so the cases after a failed one still run.
void ExpectOutcome(LambdaEvaluator& evaluator, const Case& c) {
    SCOPED_TRACE(c.expression);
    try {
        const LambdaValue value = evaluator.Evaluate(c.expression, c.parameters);
        // Checked before std::get, which would throw std::bad_variant_access if a value came back
        // where an error was expected.
        ASSERT_TRUE(std::holds_alternative<LambdaValue>(c.expected)) << "no error";
        EXPECT_EQ(value, std::get<LambdaValue>(c.expected));
    } catch (const LambdaError& error) {
        ASSERT_TRUE(std::holds_alternative<std::string>(c.expected)) << error.what();
        EXPECT_EQ(error.Expression(), c.expression);
        // Looks for a part of the message, so a case can leave out positions and other details it
        // does not care about.
        EXPECT_NE(error.Reason().find(std::get<std::string>(c.expected)), std::string::npos)
            << error.Reason();
    }
}

// Precedence follows C#: "!a == b" is (!a) == b, so true and false give false == false, which is
// true, and && binds tighter than ||. ^ is exclusive or and not a power, so 5 ^ 3 is 6. Bools and
// ints do not mix: a true bool compared with 1 is an error and not a match.
TEST(MuParserLambdaEvaluatorTest, GivesWhatCSharpGivesForBoolAndIntExpressions) {
    // Int division truncates toward zero: -7 / 2 is -3, -7 % 3 is -1, and 5 / 2 * 2 is 4, not 5.
    // Fractions may occur on the way, as in 5 / 2.5 > 1.9, where 2.0 is compared, but the end
    // result must be a bool or an int, so 5 * 1.5 = 7.5 is refused. 2147483647 + 1 is one above
    // the largest int and gives an error where it might have wrapped around.
    const std::vector<Case> cases = {
        {"a > 1 || b > 1", {{"a", 5}, {"b", 1}}, true},
        {"a > 10", {{"a", 5}}, false},
        {"2 * (2 + 3)", {}, 10},
        {"1 + 2 * 3 - 4", {}, 3},
        {"!a", {{"a", true}}, false},
        {"!(a && b)", {{"a", true}, {"b", false}}, true},
        {"!a == b", {{"a", true}, {"b", false}}, true},
        {"!(!a) && !b", {{"a", true}, {"b", false}}, true},
        {"a != !b", {{"a", true}, {"b", false}}, false},
        {"a == b", {{"a", false}, {"b", false}}, true},
        {"isHero && count > 1", {{"isHero", true}, {"count", 2}}, true},
        {"!isHero || count % 2 == 1", {{"isHero", true}, {"count", 4}}, false},
        {"a ? 1 : 2", {{"a", false}}, 2},
        {"a > 1 ? a : 0", {{"a", 5}}, 5},
        {"a > 1 || b > 1 && false", {{"a", 5}, {"b", 1}}, true},
        {"7 / 2", {}, 3},
        {"-7 / 2", {}, -3},
        {"a / 2 * 2 == a", {{"a", 5}}, false},
        {"7 % 3", {}, 1},
        {"-7 % 3", {}, -1},
        {"5 ^ 3", {}, 6},
        {"6 & 3", {}, 2},
        {"6 | 3", {}, 7},
        {"~a", {{"a", 5}}, -6},
        {"1 << 3", {}, 8},
        {"a ^ b", {{"a", true}, {"b", false}}, true},
        {"a & b", {{"a", true}, {"b", false}}, false},
        {"a | b", {{"a", true}, {"b", false}}, true},
        {"a == 5.0", {{"a", 5}}, true},
        {"a / 2.5 > 1.9", {{"a", 5}}, true},
        {"(int)7.9", {}, 7},
        // Names muparserx keeps for constants and functions are free for parameters.
        {"e + pi + min", {{"e", 1}, {"pi", 2}, {"min", 3}}, 6},
        {"a ==", {{"a", 1}}, "Unexpected end of expression"},
        {"(a > 1", {{"a", 1}}, "Missing parenthesis"},
        {"c > 1", {{"a", 1}}, "Undefined token \"c\""},
        {"a = 3", {{"a", 1}}, "Undefined token"},
        {"a and b", {{"a", true}, {"b", true}}, "Undefined token \"and\""},
        {"a!", {{"a", 3}}, "Unexpected operator \"!\""},
        {"sin(a)", {{"a", 1}}, "Undefined token \"sin\""},
        {"a / 0", {{"a", 1}}, "Division by zero."},
        {"a % 0", {{"a", 1}}, "Division by zero."},
        {"a == 1", {{"a", true}}, "Operator \"==\" can not take a bool and an int."},
        {"a != b", {{"a", 1}, {"b", true}}, "Operator \"!=\" can not take an int and a bool."},
        {"!a", {{"a", 1}}, "Operator \"!\" can not take an int."},
        {"~a", {{"a", true}}, "Operator \"~\" can not take a bool."},
        {"a ^ 1", {{"a", true}}, "Operator \"^\" can not take a bool and an int."},
        {"a + 1", {{"a", true}}, "of type 'b'"},
        {"a ? 1 : 2", {{"a", 1}}, "no implicit conversion to type 'b'"},
        {"a * 1.5", {{"a", 5}}, "neither a bool nor an int"},
        {"a + 1", {{"a", 2147483647}}, "does not fit an int"},
    };
    MuParserLambdaEvaluator evaluator;
    // One evaluator for all: a failure leaves it ready for the next text.
    for (const Case& c : cases) ExpectOutcome(evaluator, c);
}

TEST(MuParserLambdaEvaluatorTest, ErrorCarriesTheTextAndTheLibrarysMessage) {
    MuParserLambdaEvaluator evaluator;
    // Needs a name because the span below is made from its address and a length of 1.
    const LambdaParameter a{"a", 1};
    try {
        evaluator.Evaluate("a >", {&a, 1});
        FAIL() << "no error";
    } catch (const LambdaError& error) {
        // what() puts the expression in quotes before the reason. "a >" has three characters, so
        // the text ends at position 3.
        EXPECT_STREQ(error.what(), "Lambda 'a >': Unexpected end of expression found at position 3.");
    }
}

// The names come back sorted and without repeats: isHero is read first and twice, yet the list is
// count, isHero. Names are found without any values being supplied.
TEST(MuParserLambdaEvaluatorTest, ParameterNamesAreTheNamesTheTextReads) {
    MuParserLambdaEvaluator evaluator;
    EXPECT_EQ(evaluator.ParameterNames("isHero && count > 1 || !isHero"),
              (std::vector<std::string>{"count", "isHero"}));
    EXPECT_EQ(evaluator.ParameterNames("2 * (2 + 3)"), std::vector<std::string>{});
    // Names are not collected from text that is only partly valid; an unfinished comparison throws
    // just as it does in Evaluate.
    EXPECT_THROW(evaluator.ParameterNames("count >"), LambdaError);
    EXPECT_THROW(evaluator.ParameterNames(""), LambdaError);
}

// The values given to Parse are not fixed into the lambda. The same parsed text gives false for
// false and 5, then true for true and 11, since 11 > 10.
TEST(MuParserLambdaTest, ParsedOnceCallsWithNewValues) {
    MuParserLambda lambda;
    const std::vector<LambdaParameter> parsedWith = {{"flag", false}, {"count", 5}};
    lambda.Parse("flag && count > 10", parsedWith);
    EXPECT_EQ(lambda.Invoke(parsedWith), LambdaValue(false));
    const std::vector<LambdaParameter> later = {{"flag", true}, {"count", 11}};
    EXPECT_EQ(lambda.Invoke(later), LambdaValue(true));
    // Two parameters were parsed and one is passed. That is a misuse by the caller and not a fault
    // in the text, hence std::invalid_argument and not LambdaError.
    EXPECT_THROW(lambda.Invoke(std::vector<LambdaParameter>{{"flag", true}}), std::invalid_argument);
}

}  // namespace
}  // namespace zorvek
