// The trigger engine's evaluator: muparserx, parsing the text anew at every evaluation.
#pragma once

#include "events/lambda_evaluator.h"
#include "events/mu_parser_lambda.h"

namespace zorvek {

// Keeps one parser with its operators set up and parses only the text anew at every evaluation.
class MuParserLambdaEvaluator final : public LambdaEvaluator {
  public:
    LambdaValue Evaluate(std::string_view expression, std::span<const LambdaParameter> parameters) override;
    std::vector<std::string> ParameterNames(std::string_view expression) override;

  private:
    MuParserLambda m_Lambda;
};

}  // namespace zorvek
