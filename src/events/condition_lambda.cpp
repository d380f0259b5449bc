/*
 * Decides whether a trigger's expression holds for an event. Check sorts the event's values into
 * bools and ints, accepts only a few combinations, and passes the chosen ones to Holds, which asks
 * the evaluator and insists on a bool. The position lists are members that each Check clears and
 * refills, so one condition can't be checked from two threads at once. The two self-tests call the
 * evaluator directly and leave those lists alone.
 */
#include "events/condition_lambda.h"

#include <fmt/format.h>

#include <algorithm>
#include <any>
#include <array>
#include <utility>
#include <variant>

#include "events/game_event.h"
#include "events/lambda_error.h"
#include "events/mu_parser_lambda_evaluator.h"
#include "util/gm_debug.h"

namespace zorvek {

namespace {

// An event with more named values than this makes no function.
constexpr std::size_t kMaxValues = 4;

std::string ToText(const LambdaValue& value) {
    return std::visit([](auto typed) { return fmt::format("{}", typed); }, value);
}

}  // namespace

ConditionLambda::ConditionLambda(std::string text, LambdaEvaluator& evaluator)
    : mLambda(std::move(text)),
      mLambdaDictionary{{DataType::BT_BOOL, {}}, {DataType::BT_INT, {}}},
      m_Evaluator(&evaluator) {}

ConditionLambda ConditionLambda::Create(std::string text) {
    return ConditionLambda(std::move(text), DefaultEvaluator());
}

ConditionLambda ConditionLambda::Create(std::string text, LambdaEvaluator& evaluator) {
    return ConditionLambda(std::move(text), evaluator);
}

LambdaEvaluator& ConditionLambda::DefaultEvaluator() {
    // Built on first use and shared by all conditions made without an evaluator of their own.
    static MuParserLambdaEvaluator evaluator;
    return evaluator;
}

bool ConditionLambda::Check(const GameEvent* gEvent) {
    if (gEvent == nullptr) {
        GMDebug::Log("is error");
        return false;
    }
    const GameEvent::DataMap& values = gEvent->LambdaDatas();
    // The upper limit also protects the fixed array below, which is indexed by position.
    if (values.empty() || values.size() > kMaxValues) return false;

    std::vector<int>& bools = mLambdaDictionary[DataType::BT_BOOL];
    std::vector<int>& ints = mLambdaDictionary[DataType::BT_INT];
    bools.clear();
    ints.clear();
    std::array<LambdaParameter, kMaxValues> named{};
    int position = 0;
    for (const auto& [name, value] : values) {
        // The pointer form of any_cast gives null on another type instead of throwing. The match
        // is exact: a long doesn't count as an int.
        if (const bool* flag = std::any_cast<bool>(&value)) {
            bools.push_back(position);
            named[position] = {name, *flag};
        } else if (const int* number = std::any_cast<int>(&value)) {
            ints.push_back(position);
            named[position] = {name, *number};
        }
        // Advances for skipped types too, so positions follow the event's own order. A string
        // followed by an int leaves ints holding 1, and the int in named[1].
        ++position;
    }

    if (bools.size() == 1 && ints.empty()) return Holds(std::span(&named[bools[0]], 1));
    if (bools.empty() && ints.size() == 1) return Holds(std::span(&named[ints[0]], 1));
    if (bools.size() == 1 && ints.size() == 1) {
        // The bool goes first whatever the order of the names in the event.
        const std::array parameters{named[bools[0]], named[ints[0]]};
        return Holds(parameters);
    }
    return false;
}

bool ConditionLambda::Holds(std::span<const LambdaParameter> parameters) {
    const LambdaValue value = m_Evaluator->Evaluate(mLambda, parameters);
    if (const bool* holds = std::get_if<bool>(&value)) return *holds;
    // An int result isn't converted, so an expression such as "a + 1" throws even when its value
    // isn't zero.
    throw LambdaError(mLambda, "The condition gives an int, not a bool.");
}

void ConditionLambda::Compute() {
    const std::array<LambdaParameter, 2> ab{{{"a", 5}, {"b", 1}}};
    // The spans only view ab, which therefore has to outlive this table. The last sample sees just
    // a.
    const std::array<std::pair<std::string_view, std::span<const LambdaParameter>>, 3> samples{{
        {"2 * (2 + 3)", {}},
        {"a > 1 || b > 1", ab},
        {"a > 10", std::span(ab).first(1)},
    }};
    for (const auto& [expression, parameters] : samples) {
        GMDebug::Log(
            fmt::format("{0} = {1}", expression, ToText(m_Evaluator->Evaluate(expression, parameters))));
    }
}

std::optional<LambdaValue> ConditionLambda::LiftedNullableArithmeticTest(std::string_view expression,
                                                                         std::optional<int> a,
                                                                         std::optional<int> b) {
    std::vector<LambdaParameter> present;
    std::vector<std::string_view> empty;
    for (const auto& [name, value] : {std::pair<std::string_view, std::optional<int>>{"a", a}, {"b", b}}) {
        if (value) {
            present.push_back({name, *value});
        } else {
            empty.push_back(name);
        }
    }
    // Only names the expression reads matter: with a = 2 and b empty, "a + 1" gives 3, while "a +
    // b" gives an empty result.
    const std::vector<std::string> reads = m_Evaluator->ParameterNames(expression);
    const bool readsEmpty = std::any_of(reads.begin(), reads.end(), [&empty](const std::string& name) {
        return std::find(empty.begin(), empty.end(), name) != empty.end();
    });
    if (readsEmpty) return std::nullopt;
    return m_Evaluator->Evaluate(expression, present);
}

}  // namespace zorvek
