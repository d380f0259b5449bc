// What the trigger engine needs of an expression evaluator: typed parameters in, a typed value out.
#pragma once

#include <span>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace zorvek {

// A parameter's value or an expression's value: conditions deal in bools and ints only.
using LambdaValue = std::variant<bool, int>;

// One named parameter of a lambda; the type of its value is the parameter's type.
struct LambdaParameter {
    std::string_view name;
    LambdaValue value;
};

// Texts are C-family expressions ("a > 1 || b > 1", "!isHero && count % 3 == 0") with the meaning
// C# gives them over bool and int values. Both operations throw LambdaError (the text and the
// evaluator's message) when the text does not parse, reads a name that is not a parameter, or
// misuses a type. Main thread only.
class LambdaEvaluator {
  public:
    virtual ~LambdaEvaluator() = default;

    // Parses the text as a function of the parameters and calls it with their values.
    virtual LambdaValue Evaluate(std::string_view expression,
                                 std::span<const LambdaParameter> parameters) = 0;
    // Parses the text without knowing its parameters; gives the names it reads, in name order.
    virtual std::vector<std::string> ParameterNames(std::string_view expression) = 0;
};

}  // namespace zorvek
