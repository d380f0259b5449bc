/*
 * Drives condition lambdas from event to answer: each event carries named values, the condition
 * picks the bool and int among them, and the text is evaluated over those to give true or false.
 * Most tests go through the default evaluator and judge just the result, while one passes in a
 * recording evaluator to see exactly what the condition hands over. A value set that makes no
 * function, or a null event, answers false, whereas bad text throws a LambdaError. Two further
 * tests cover the logged samples and arithmetic over optional values.
 */
#include "events/condition_lambda.h"

#include <gtest/gtest.h>

#include <any>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "events/game_event.h"
#include "events/lambda_error.h"
#include "support/log_capture.h"

namespace zorvek {
namespace {

using Values = std::vector<std::pair<std::string, std::any>>;

// Builds an event of type 1 with no entity and adds the values in the order given, so a test can
// put the int before the bool on purpose.
GameEvent EventWith(const Values& values) {
    GameEvent event = GameEvent::Create(1, nullptr);
    for (const auto& [name, value] : values) event.AddLambdaData(name, value);
    return event;
}

// Records what the condition asks of it and answers true.
class RecordingEvaluator final : public LambdaEvaluator {
  public:
    struct Call {
        std::string expression;
        std::vector<std::pair<std::string, LambdaValue>> parameters;
    };

    // Copies the text and the parameter names into strings, because the view and the span are
    // borrowed from the caller and the calls are read only after Check has returned.
    LambdaValue Evaluate(std::string_view expression, std::span<const LambdaParameter> parameters) override {
        Call call{std::string(expression), {}};
        for (const LambdaParameter& parameter : parameters) {
            call.parameters.emplace_back(std::string(parameter.name), parameter.value);
        }
        calls.push_back(std::move(call));
        return true;
    }
    // Returns no names: the test that uses this evaluator looks only at the calls to Evaluate.
    std::vector<std::string> ParameterNames(std::string_view) override { return {}; }

    std::vector<Call> calls;
};

// Besides the text, the mix of values decides the answer. With x and y both true the text "x"
// would hold, yet two bools make no function and the result is false; two ints fail the same way.
// The last case has a single usable int, but its five names exceed the limit of four, so being
// left out does not keep a value from being counted.
TEST(ConditionLambdaTest, OnlyOneBoolOneIntOrOneOfEachMakeAFunction) {
    // An empty std::any stands for a name that was added without a value.
    const std::any none;
    const struct {
        std::string lambda;
        Values values;
        bool expected;
    } cases[] = {
        {"a > 10", {{"a", 11}}, true},
        {"a > 10", {{"a", 5}}, false},
        {"flag", {{"flag", true}}, true},
        {"flag && count == 3", {{"count", 3}, {"flag", true}}, true},
        {"!flag || count > 3", {{"count", 3}, {"flag", true}}, false},
        // Values of other types, and empty ones, are left out.
        {"flag && count == 3",
         {{"count", 3}, {"flag", true}, {"name", std::string("x")}, {"size", 2.5}},
         true},
        {"flag", {{"flag", true}, {"gone", none}, {"wide", 7L}}, true},
        {"x", {{"x", true}, {"y", true}}, false},
        {"a > 0", {{"a", 1}, {"b", 2}}, false},
        {"a > 0", {{"name", std::string("x")}}, false},
        {"a > 0", {}, false},
        // More than four names, whatever their types.
        {"a > 0",
         {{"a", 1}, {"s1", std::string()}, {"s2", std::string()}, {"s3", std::string()}, {"s4", none}},
         false},
    };
    for (const auto& c : cases) {
        ConditionLambda condition = ConditionLambda::Create(c.lambda);
        const GameEvent event = EventWith(c.values);
        EXPECT_EQ(condition.Check(&event), c.expected)
            << c.lambda << " over " << c.values.size() << " values";
    }
}

// The int is added first and its name also sorts before the bool's, so neither insertion order nor
// name order can explain a bool in first place.
TEST(ConditionLambdaTest, ParsesAtEveryCheckWithTheBoolFirstWhateverTheNames) {
    RecordingEvaluator evaluator;
    ConditionLambda condition = ConditionLambda::Create("z && a > 1", evaluator);
    const GameEvent event = EventWith({{"a", 2}, {"z", true}});
    EXPECT_TRUE(condition.Check(&event));
    EXPECT_TRUE(condition.Check(&event));
    // Two checks of the same condition and event must give two calls, which shows that no earlier
    // result is reused.
    ASSERT_EQ(evaluator.calls.size(), 2u);
    for (const RecordingEvaluator::Call& call : evaluator.calls) {
        EXPECT_EQ(call.expression, "z && a > 1");
        const std::vector<std::pair<std::string, LambdaValue>> expected = {{"z", true}, {"a", 2}};
        EXPECT_EQ(call.parameters, expected);
    }
}

TEST(ConditionLambdaTest, NoEventIsLoggedAndFalse) {
    // Must exist before Check runs, since it can only hold lines logged during its lifetime.
    const test::LogCapture logs;
    ConditionLambda condition = ConditionLambda::Create("a > 1");
    EXPECT_FALSE(condition.Check(nullptr));
    EXPECT_TRUE(logs.Has(engine::LogLevel::Info, "[Zorvek] is error"))
        << ::testing::PrintToString(logs.lines);
}

// Positions count from 0: "a > " has four characters, so its end is position 4, and the b of "b >
// 1" is at 0. "a + 1" does parse and gives 12, so it is refused for its type and not for its
// syntax.
TEST(ConditionLambdaTest, TextThatDoesNotParseOrGivesNoBoolThrows) {
    const GameEvent event = EventWith({{"a", 11}});
    const struct {
        std::string lambda;
        std::string reason;
    } cases[] = {
        {"a > ", "Unexpected end of expression found at position 4."},
        {"a + 1", "The condition gives an int, not a bool."},
        {"b > 1", "Undefined token \"b\" found at position 0."},
    };
    for (const auto& c : cases) {
        ConditionLambda condition = ConditionLambda::Create(c.lambda);
        try {
            condition.Check(&event);
            // ADD_FAILURE records the miss and lets the loop go on, where FAIL would leave the
            // test and skip the remaining cases.
            ADD_FAILURE() << c.lambda << ": no error";
        } catch (const LambdaError& error) {
            EXPECT_EQ(error.Expression(), c.lambda);
            EXPECT_EQ(error.Reason(), c.reason);
        }
    }
}

TEST(ConditionLambdaTest, ComputeLogsItsThreeSamples) {
    const test::LogCapture logs;
    ConditionLambda::Create("").Compute();
    // Comparing the whole list fixes the order of the three lines and also that nothing else is
    // logged.
    EXPECT_EQ(logs.lines, (std::vector<std::string>{"info:[Zorvek] 2 * (2 + 3) = 10",
                                                    "info:[Zorvek] a > 1 || b > 1 = true",
                                                    "info:[Zorvek] a > 10 = false"}));
}

// Only values the text reads can empty the result. "b * 2" with a empty and b = 4 still gives 8,
// and "2 * (2 + 3)" gives 10 with both empty, while "a + b" is empty as soon as either one is.
TEST(ConditionLambdaTest, LiftedArithmeticIsEmptyWhenItReadsAnEmptyValue) {
    const struct {
        std::string expression;
        std::optional<int> a;
        std::optional<int> b;
        std::optional<LambdaValue> expected;
    } cases[] = {
        {"a + b", 2, 3, 5},
        {"a * (b - 1)", 4, 3, 8},
        {"a > b", 3, 2, true},
        {"a + b", std::nullopt, 3, std::nullopt},
        {"a - b", 1, std::nullopt, std::nullopt},
        {"a + b", std::nullopt, std::nullopt, std::nullopt},
        {"b * 2", std::nullopt, 4, 8},
        {"2 * (2 + 3)", std::nullopt, std::nullopt, 10},
    };
    ConditionLambda condition = ConditionLambda::Create("");
    for (const auto& c : cases) {
        EXPECT_EQ(condition.LiftedNullableArithmeticTest(c.expression, c.a, c.b), c.expected) << c.expression;
    }
    // Both values are present here, so the unfinished text alone causes the error; it throws and
    // is not turned into an empty result.
    EXPECT_THROW(condition.LiftedNullableArithmeticTest("a +", 1, 2), LambdaError);
}

}  // namespace
}  // namespace zorvek
