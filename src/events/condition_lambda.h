// A trigger's condition: its expression text, evaluated over the bool and int values of an event.
#pragma once

#include <map>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "events/data_type.h"
#include "events/lambda_evaluator.h"

namespace zorvek {

class GameEvent;

class ConditionLambda {
  public:
    // A condition over text, evaluated by the default evaluator or by the one given, which must
    // outlive the condition.
    static ConditionLambda Create(std::string text);
    static ConditionLambda Create(std::string text, LambdaEvaluator& evaluator);

    // The evaluator conditions use unless told otherwise: muparserx, parsing at every check.
    static LambdaEvaluator& DefaultEvaluator();

    // Whether the text holds over the event's named values. Only three shapes of values make a
    // function: one bool, one int, or one bool and one int (values of other types are left out);
    // any other mix, no values, more than four names, or no event (logged as "is error") is
    // false. The text is parsed anew at every check; LambdaError when it does not parse or does
    // not give a bool.
    bool Check(const GameEvent* gEvent);

    // Self-test: logs the values of "2 * (2 + 3)", of "a > 1 || b > 1" with a = 5 and b = 1, and
    // of "a > 10" with a = 5.
    void Compute();
    // Self-test of lifted arithmetic over two optional ints named "a" and "b": empty when the
    // expression reads a value that is empty, otherwise its value.
    std::optional<LambdaValue> LiftedNullableArithmeticTest(std::string_view expression, std::optional<int> a,
                                                            std::optional<int> b);

    const std::string& Lambda() const { return mLambda; }

  private:
    ConditionLambda(std::string text, LambdaEvaluator& evaluator);

    // The text's value over these parameters, which must be a bool.
    bool Holds(std::span<const LambdaParameter> parameters);

    std::string mLambda;
    // Positions, among the event's names, of its values by type, refilled at every check.
    std::map<DataType, std::vector<int>> mLambdaDictionary;
    LambdaEvaluator* m_Evaluator = nullptr;
};

}  // namespace zorvek
