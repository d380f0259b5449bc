/*
 * Replaces part of muparserx's operator set so that expressions over bools and ints follow C#.
 * Apply removes the operators, constants and functions that clash, then defines BinaryOperator and
 * PrefixOperator tokens, each holding a pointer to the function that does its work. At evaluation
 * the parser calls a token's Eval, which passes the operands and its own symbol to that function.
 * The function picks a branch by the operands' type codes and writes the result, or throws
 * mup::ParserError.
 */
#include "events/mu_parser_c_syntax.h"

#include <fmt/format.h>
#include <mpParser.h>

#include <cmath>
#include <functional>
#include <string_view>

namespace zorvek {

namespace {

using mup::IValue;

bool IsBool(const IValue& value) {
    return value.GetType() == 'b';
}

bool IsInt(const IValue& value) {
    return value.GetType() == 'i';
}

// Wider than IsInt, so callers test for two ints first and treat the remaining number pairs as
// floats.
bool IsNumber(const IValue& value) {
    return value.GetType() == 'i' || value.GetType() == 'f';
}

// With its article, for messages.
std::string_view TypeName(const IValue& value) {
    switch (value.GetType()) {
        case 'b':
            return "a bool";
        case 'i':
            return "an int";
        case 'f':
            return "a float";
        default:
            return "a value of another type";
    }
}

// Does not return, so the operator functions need no exit after it and leave the result unwritten.
[[noreturn]] void TypeError(const std::string& op, const IValue& left, const IValue& right) {
    throw mup::ParserError(
        fmt::format("Operator \"{0}\" can not take {1} and {2}.", op, TypeName(left), TypeName(right)));
}

[[noreturn]] void TypeError(const std::string& op, const IValue& operand) {
    throw mup::ParserError(fmt::format("Operator \"{0}\" can not take {1}.", op, TypeName(operand)));
}

using BinaryFunction = void (*)(IValue& result, const std::string& op, const IValue& left,
                                const IValue& right);
using UnaryFunction = void (*)(IValue& result, const std::string& op, const IValue& operand);

// Left associative, so "8 / 4 / 2" is (8 / 4) / 2 = 1. Clone copies the function pointer along
// with the token, so the copy computes the same.
class BinaryOperator final : public mup::IOprtBin {
  public:
    BinaryOperator(const char* op, int precedence, BinaryFunction function)
        : mup::IOprtBin(op, precedence, mup::oaLEFT), m_Function(function) {}

    void Eval(mup::ptr_val_type& ret, const mup::ptr_val_type* arg, int) override {
        m_Function(*ret, GetIdent(), *arg[0], *arg[1]);
    }
    const mup::char_type* GetDesc() const override { return "C# binary operator"; }
    mup::IToken* Clone() const override { return new BinaryOperator(*this); }

  private:
    BinaryFunction m_Function = nullptr;
};

class PrefixOperator final : public mup::IOprtInfix {
  public:
    PrefixOperator(const char* op, UnaryFunction function)
        : mup::IOprtInfix(op, mup::prINFIX), m_Function(function) {}

    void Eval(mup::ptr_val_type& ret, const mup::ptr_val_type* arg, int) override {
        m_Function(*ret, GetIdent(), *arg[0]);
    }
    const mup::char_type* GetDesc() const override { return "C# prefix operator"; }
    mup::IToken* Clone() const override { return new PrefixOperator(*this); }

  private:
    UnaryFunction m_Function = nullptr;
};

// "/" and "%": on two ints C#'s integer division (an error when dividing by 0), otherwise on floats.
template <typename IntOp, typename FloatOp>
void Division(IValue& result, const std::string& op, const IValue& left, const IValue& right) {
    if (IsInt(left) && IsInt(right)) {
        // Integer division by zero is undefined in C++, so it must be caught before the operator
        // runs. A zero paired with a float goes to the branch below and raises no error.
        if (right.GetInteger() == 0) throw mup::ParserError("Division by zero.");
        // C++ truncates towards zero as C# does: -7 / 2 gives -3 and -7 % 2 gives -1.
        result = IntOp{}(left.GetInteger(), right.GetInteger());
    } else if (IsNumber(left) && IsNumber(right)) {
        result = FloatOp{}(left.GetFloat(), right.GetFloat());
    } else {
        TypeError(op, left, right);
    }
}

// std::modulus takes no floats; std::fmod does, and keeps the left operand's sign, so -7.5 % 2
// gives -1.5.
struct FloatRemainder {
    mup::float_type operator()(mup::float_type left, mup::float_type right) const {
        return std::fmod(left, right);
    }
};

// "&", "|" and "^": bitwise on two ints, logical (both sides evaluated) on two bools.
template <typename IntOp, typename BoolOp>
void Bitwise(IValue& result, const std::string& op, const IValue& left, const IValue& right) {
    if (IsInt(left) && IsInt(right)) {
        // 6 & 3 gives 2, 6 | 3 gives 7 and 6 ^ 3 gives 5.
        result = IntOp{}(left.GetInteger(), right.GetInteger());
    } else if (IsBool(left) && IsBool(right)) {
        result = static_cast<bool>(BoolOp{}(left.GetBool(), right.GetBool()));
    } else {
        TypeError(op, left, right);
    }
}

// Two bools or two numbers; an int and a float compare as floats.
template <bool kEqual>
void Equality(IValue& result, const std::string& op, const IValue& left, const IValue& right) {
    bool equal = false;
    if (IsBool(left) && IsBool(right)) {
        equal = left.GetBool() == right.GetBool();
    } else if (IsInt(left) && IsInt(right)) {
        equal = left.GetInteger() == right.GetInteger();
    } else if (IsNumber(left) && IsNumber(right)) {
        equal = left.GetFloat() == right.GetFloat();
    } else {
        TypeError(op, left, right);
    }
    // For "!=" kEqual is false, which inverts the answer: 3 != 4 finds equal false, and false ==
    // false is true.
    result = equal == kEqual;
}

void Not(IValue& result, const std::string& op, const IValue& operand) {
    // An int is not taken as a truth value, so "!1" throws.
    if (!IsBool(operand)) TypeError(op, operand);
    result = !operand.GetBool();
}

void Complement(IValue& result, const std::string& op, const IValue& operand) {
    if (!IsInt(operand)) TypeError(op, operand);
    // ~5 gives -6.
    result = ~operand.GetInteger();
}

}  // namespace

void MuParserCSyntax::Apply(mup::ParserX& parser) {
    // The built-in versions go before the new ones are defined, since muparserx rejects a second
    // definition of a symbol.
    for (const char* op : {"=", "+=", "-=", "*=", "/=", "and", "or", "/", "^", "&", "|", "==", "!="}) {
        parser.RemoveOprt(op);
    }
    parser.RemovePostfixOprt("!");
    parser.ClearConst();
    parser.ClearFun();

    // The parser takes ownership of the tokens made with new.
    parser.DefineOprt(new BinaryOperator("/", mup::prMUL_DIV, Division<std::divides<>, std::divides<>>));
    parser.DefineOprt(new BinaryOperator("%", mup::prMUL_DIV, Division<std::modulus<>, FloatRemainder>));
    parser.DefineOprt(new BinaryOperator("&", mup::prBIT_AND, Bitwise<std::bit_and<>, std::logical_and<>>));
    // On two bools, "not equal" is exclusive or.
    parser.DefineOprt(new BinaryOperator("^", mup::prBIT_XOR, Bitwise<std::bit_xor<>, std::not_equal_to<>>));
    parser.DefineOprt(new BinaryOperator("|", mup::prBIT_OR, Bitwise<std::bit_or<>, std::logical_or<>>));
    // "==" binds tighter than "&", as in C: with an int a, "a & 1 == 0" compares 1 with 0 first
    // and then throws for an int & a bool.
    parser.DefineOprt(new BinaryOperator("==", mup::prRELATIONAL1, Equality<true>));
    parser.DefineOprt(new BinaryOperator("!=", mup::prRELATIONAL1, Equality<false>));
    parser.DefineInfixOprt(new PrefixOperator("!", Not));
    parser.DefineInfixOprt(new PrefixOperator("~", Complement));
}

}  // namespace zorvek
