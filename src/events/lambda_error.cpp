/*
 * Builds the message before the members take over the strings: the base class is initialised
 * first, so fmt::format still reads both texts unmoved.
 */
#include "events/lambda_error.h"

#include <fmt/format.h>

#include <utility>

namespace zorvek {

LambdaError::LambdaError(std::string expression, std::string reason)
    : std::runtime_error(fmt::format("Lambda '{0}': {1}", expression, reason)),
      m_Expression(std::move(expression)),
      m_Reason(std::move(reason)) {}

}  // namespace zorvek
