// One lambda text parsed by muparserx as a function of named, typed parameters, callable again
// with new values without parsing the text again.
#pragma once

#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "events/lambda_evaluator.h"

namespace zorvek {

// Every failure throws LambdaError with the text and muparserx's message.
class MuParserLambda {
  public:
    MuParserLambda();
    ~MuParserLambda();
    MuParserLambda(const MuParserLambda&) = delete;
    MuParserLambda& operator=(const MuParserLambda&) = delete;

    // Parses the text as a function of these parameters: their names, and their values' types.
    // Replaces whatever was parsed before.
    void Parse(std::string_view expression, std::span<const LambdaParameter> parameters);
    // Calls the parsed function with new values for Parse's parameters, in the same order.
    LambdaValue Invoke(std::span<const LambdaParameter> arguments);

    // The names the text reads, in name order, whatever their types.
    static std::vector<std::string> ParameterNames(std::string_view expression);

  private:
    struct State;
    std::unique_ptr<State> m_State;
};

}  // namespace zorvek
