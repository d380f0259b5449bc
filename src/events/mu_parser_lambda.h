// One lambda text for muparserx: a function of named, typed parameters, callable again with new values.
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

    // Takes the text as a function of these parameters (their names), replacing whatever was
    // there. muparserx parses it at the next Invoke, so that is where its syntax errors surface.
    void Parse(std::string_view expression, std::span<const LambdaParameter> parameters);
    // Calls the function with values for Parse's parameters, in the same order; only the first
    // call after Parse parses the text.
    LambdaValue Invoke(std::span<const LambdaParameter> arguments);

    // The names the text reads, in name order, whatever their types.
    static std::vector<std::string> ParameterNames(std::string_view expression);

  private:
    struct State;
    std::unique_ptr<State> m_State;
};

}  // namespace zorvek
