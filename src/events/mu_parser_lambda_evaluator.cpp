/*
 * Forwards to MuParserLambda, parsing and invoking with the same parameters, so the count Invoke
 * checks matches and the values line up by position.
 */
#include "events/mu_parser_lambda_evaluator.h"

namespace zorvek {

LambdaValue MuParserLambdaEvaluator::Evaluate(std::string_view expression,
                                              std::span<const LambdaParameter> parameters) {
    m_Lambda.Parse(expression, parameters);
    return m_Lambda.Invoke(parameters);
}

std::vector<std::string> MuParserLambdaEvaluator::ParameterNames(std::string_view expression) {
    return MuParserLambda::ParameterNames(expression);
}

}  // namespace zorvek
