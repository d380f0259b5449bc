// Makes a muparserx parser read C-family expressions over bool and int values the way C# does.
#pragma once

namespace mup {
class ParserX;
}

namespace zorvek {

// muparserx's own dialect differs from C#'s where these expressions meet it: "/" of two ints
// gives a float, "^" is a power, "!" a factorial and there is no "!" of a bool, no "%" and no
// "~", "&" and "|" take no bools, "==" of a bool and a number is false instead of an error, "="
// assigns, "and"/"or" are words for "&&"/"||", and the constants "e" and "pi" and the functions
// ("sin", "min", "sum", ...) take names a lambda parameter may have. Apply swaps those for the C#
// meaning: integer division and remainder (an error when dividing by 0), "^", "&" and "|" bitwise
// on ints and logical on bools, "!" and "~", type errors for comparisons of a bool with a number,
// and no assignment, word operators, constants or functions. Precedence is C's already.
// Two differences stay: muparserx keeps no float with a whole value ("2.0" is the int 2), so
// "a / 2.0" divides as ints where C# divides as doubles; and two prefix operators in a row need
// parentheses ("!(!a)", not "!!a").
class MuParserCSyntax {
  public:
    MuParserCSyntax() = delete;

    // parser was made with the common and the non-complex packages.
    static void Apply(mup::ParserX& parser);
};

}  // namespace zorvek
