// Failure of a lambda text: it does not parse, or its evaluation is not possible.
#pragma once

#include <stdexcept>
#include <string>

namespace zorvek {

class LambdaError : public std::runtime_error {
  public:
    // what() is "Lambda '<expression>': <reason>".
    LambdaError(std::string expression, std::string reason);

    const std::string& Expression() const { return m_Expression; }
    // The evaluator's own message.
    const std::string& Reason() const { return m_Reason; }

  private:
    std::string m_Expression;
    std::string m_Reason;
};

}  // namespace zorvek
