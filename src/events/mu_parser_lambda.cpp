/*
 * Runs one lambda text at a time through a muparserx parser kept in State. Parse defines the
 * parameters as variables bound to State's values and sets the text; Invoke writes the arguments
 * into those values and evaluates, so Parse has to come first. Guarded wraps the parser steps and
 * turns muparserx's errors into LambdaError. ParameterNames uses a parser of its own and touches
 * no State.
 */
#include "events/mu_parser_lambda.h"

#include <fmt/format.h>
#include <mpParser.h>

#include <algorithm>
#include <limits>
#include <stdexcept>
#include <type_traits>
#include <utility>
#include <variant>

#include "events/lambda_error.h"
#include "events/mu_parser_c_syntax.h"

namespace zorvek {

namespace {

std::unique_ptr<mup::ParserX> MakeParser() {
    auto parser = std::make_unique<mup::ParserX>(mup::pckCOMMON | mup::pckNON_COMPLEX);
    MuParserCSyntax::Apply(*parser);
    // Folding constants pays only for a text evaluated many times; most are evaluated once.
    parser->EnableOptimizer(false);
    return parser;
}

void Assign(mup::Value& slot, const LambdaValue& value) {
    std::visit(
        [&slot](auto typed) {
            if constexpr (std::is_same_v<decltype(typed), bool>) {
                slot = typed;
            } else {
                // The cast names muparserx's own integer type, so the slot becomes an int value
                // and not a float.
                slot = static_cast<mup::int_type>(typed);
            }
        },
        value);
}

LambdaValue ToLambdaValue(const mup::IValue& value) {
    if (value.GetType() == 'b') return value.GetBool();
    if (value.GetType() != 'i') throw mup::ParserError("The value is neither a bool nor an int.");
    const mup::int_type number = value.GetInteger();
    // muparserx's integers can be wider than int, so 2147483648 throws here instead of being cut
    // down by the cast below.
    if (number < std::numeric_limits<int>::min() || number > std::numeric_limits<int>::max()) {
        throw mup::ParserError(fmt::format("The value {0} does not fit an int.", number));
    }
    return static_cast<int>(number);
}

// Runs a step on the parser, turning muparserx's errors into LambdaError for the text.
template <typename Step>
decltype(auto) Guarded(std::string_view expression, Step&& step) {
    try {
        return step();
    } catch (const mup::ParserError& error) {
        // Only mup::ParserError is translated; other exceptions pass through unchanged.
        throw LambdaError(std::string(expression), error.GetMsg());
    }
}

}  // namespace

struct MuParserLambda::State {
    std::unique_ptr<mup::ParserX> parser = MakeParser();
    std::string expression;
    // The parameters' values; the parser reads them through pointers, so they never move while parsed.
    std::vector<mup::Value> values;
    // The names the values are defined under, in the same order.
    std::vector<std::string> names;

    // Conditions of one event type ask with the same names again and again: they stay defined.
    void DefineParameters(std::span<const LambdaParameter> parameters) {
        // Count and order must match too: b, a after a, b defines them anew. Types are not
        // compared, since Invoke overwrites each value anyway.
        const bool defined = std::equal(
            names.begin(), names.end(), parameters.begin(), parameters.end(),
            [](const std::string& name, const LambdaParameter& parameter) { return name == parameter.name; });
        if (defined) return;
        // The old variables go first, as they point into the values about to be replaced.
        parser->ClearVar();
        names.clear();
        // Sized once before a pointer is taken; growing it inside the loop could move elements the
        // parser already points to.
        values.assign(parameters.size(), mup::Value());
        for (std::size_t i = 0; i < parameters.size(); ++i) {
            parser->DefineVar(std::string(parameters[i].name), mup::Variable(&values[i]));
            names.emplace_back(parameters[i].name);
        }
    }
};

MuParserLambda::MuParserLambda() : m_State(std::make_unique<State>()) {}

MuParserLambda::~MuParserLambda() = default;

void MuParserLambda::Parse(std::string_view expression, std::span<const LambdaParameter> parameters) {
    State& state = *m_State;
    // Kept as a copy because Invoke needs the text for its error messages, when the caller's view
    // may be gone.
    state.expression = expression;
    Guarded(expression, [&] {
        state.DefineParameters(parameters);
        state.parser->SetExpr(state.expression);
    });
}

LambdaValue MuParserLambda::Invoke(std::span<const LambdaParameter> arguments) {
    State& state = *m_State;
    // Arguments go by position and their names are not compared, so only the count is checked. A
    // mismatch is std::invalid_argument, not LambdaError.
    if (arguments.size() != state.values.size()) {
        throw std::invalid_argument(fmt::format("Lambda '{0}' takes {1} arguments, not {2}.",
                                                state.expression, state.values.size(), arguments.size()));
    }
    for (std::size_t i = 0; i < arguments.size(); ++i) Assign(state.values[i], arguments[i].value);
    // The conversion runs inside Guarded too, so a float result also ends as LambdaError.
    return Guarded(state.expression, [&] { return ToLambdaValue(state.parser->Eval()); });
}

std::vector<std::string> MuParserLambda::ParameterNames(std::string_view expression) {
    const std::unique_ptr<mup::ParserX> parser = MakeParser();
    // Unknown names become variables instead of errors, which lets GetExprVar list them.
    parser->EnableAutoCreateVar(true);
    return Guarded(expression, [&] {
        parser->SetExpr(std::string(expression));
        std::vector<std::string> names;
        for (const auto& [name, variable] : parser->GetExprVar()) names.push_back(name);
        return names;
    });
}

}  // namespace zorvek
