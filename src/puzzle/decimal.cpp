/*
 * Implements decimal arithmetic on a 96-bit unsigned mantissa, a separate sign and a scale of 0 to
 * 28 fractional digits. Sums and products are formed exactly in the 256-bit Wide, then
 * DecimalCalc::Make cuts them back to 96 bits, the one place where they are rounded. Divide and
 * Parse round their own dropped digits first and use Make as the last range check. A zero may
 * carry a negative sign, so ToString and the comparison look at the mantissa before they trust the
 * sign.
 */
#include "puzzle/decimal.h"

#include <algorithm>
#include <array>
#include <stdexcept>

namespace zorvek {
namespace {

using U128 = unsigned __int128;

// The first value that no longer fits a mantissa.
constexpr U128 kMantissaLimit = U128{1} << 96;

// Exact up to n = 19; 10^20 no longer fits 64 bits.
constexpr std::uint64_t Pow10(int n) {
    std::uint64_t value = 1;
    for (int i = 0; i < n; ++i) {
        value *= 10;
    }
    return value;
}

// Unsigned 256-bit integer, wide enough for a 96 × 96-bit product or a mantissa scaled by 10^28.
struct Wide {
    // Least significant limb first.
    std::array<std::uint64_t, 4> limb{};

    static Wide From(U128 value) {
        Wide wide;
        wide.limb[0] = static_cast<std::uint64_t>(value);
        wide.limb[1] = static_cast<std::uint64_t>(value >> 64);
        return wide;
    }
    bool IsZero() const { return limb[0] == 0 && limb[1] == 0 && limb[2] == 0 && limb[3] == 0; }
    // The low limb and the lower half of the next one make up the 96 bits.
    bool FitsMantissa() const { return limb[3] == 0 && limb[2] == 0 && (limb[1] >> 32) == 0; }
    U128 Low() const { return (U128{limb[1]} << 64) | limb[0]; }

    // Adds `value` × 2^(64 × position).
    void AddAt(U128 value, std::size_t position) {
        // The carry can be wider than a limb: its low half is added here, its high half moves on
        // together with the overflow of the sum. A carry out of the top limb is dropped.
        U128 carry = value;
        for (std::size_t i = position; i < limb.size() && carry != 0; ++i) {
            const U128 sum = U128{limb[i]} + static_cast<std::uint64_t>(carry);
            limb[i] = static_cast<std::uint64_t>(sum);
            carry = (carry >> 64) + (sum >> 64);
        }
    }
    void Add(const Wide& other) {
        for (std::size_t i = 0; i < limb.size(); ++i) {
            AddAt(other.limb[i], i);
        }
    }
    // Requires *this >= other.
    void Subtract(const Wide& other) {
        std::uint64_t borrow = 0;
        for (std::size_t i = 0; i < limb.size(); ++i) {
            // Held in 128 bits because a full limb plus the borrow reaches 2^64.
            const U128 take = U128{other.limb[i]} + borrow;
            borrow = U128{limb[i]} < take ? 1 : 0;
            limb[i] = static_cast<std::uint64_t>((U128{limb[i]} + (U128{borrow} << 64)) - take);
        }
    }
    void MultiplySmall(std::uint64_t factor) {
        U128 carry = 0;
        for (auto& part : limb) {
            // Cannot overflow: the largest limb product plus a 64-bit carry stays below 2^128.
            const U128 product = U128{part} * factor + carry;
            part = static_cast<std::uint64_t>(product);
            carry = product >> 64;
        }
    }
    void MultiplyPow10(int n) {
        while (n > 0) {
            // Split to stay within Pow10's range: 10^28 is applied as 10^19, then 10^9.
            const int step = std::min(n, 19);
            MultiplySmall(Pow10(step));
            n -= step;
        }
    }
    // Divides in place and returns the remainder.
    unsigned DivideSmall(unsigned divisor) {
        U128 remainder = 0;
        for (std::size_t i = limb.size(); i-- > 0;) {
            // The remainder is below the divisor, so each partial quotient fits one limb.
            const U128 current = (remainder << 64) | limb[i];
            limb[i] = static_cast<std::uint64_t>(current / divisor);
            remainder = current % divisor;
        }
        return static_cast<unsigned>(remainder);
    }
    friend std::strong_ordering operator<=>(const Wide& a, const Wide& b) {
        for (std::size_t i = a.limb.size(); i-- > 0;) {
            if (a.limb[i] != b.limb[i]) {
                return a.limb[i] <=> b.limb[i];
            }
        }
        return std::strong_ordering::equal;
    }
};

Wide Multiply(U128 a, U128 b) {
    const std::array<std::uint64_t, 2> left{static_cast<std::uint64_t>(a),
                                            static_cast<std::uint64_t>(a >> 64)};
    const std::array<std::uint64_t, 2> right{static_cast<std::uint64_t>(b),
                                             static_cast<std::uint64_t>(b >> 64)};
    Wide product;
    for (std::size_t i = 0; i < left.size(); ++i) {
        for (std::size_t j = 0; j < right.size(); ++j) {
            // Each partial product spans limbs i + j and i + j + 1, at most limb 3, so nothing is
            // lost.
            product.AddAt(U128{left[i]} * right[j], i + j);
        }
    }
    return product;
}

// Both magnitudes brought to the larger of the two scales.
struct Aligned {
    Wide a;
    Wide b;
    int scale = 0;
};

}  // namespace

struct DecimalCalc {
    static Aligned Align(const Decimal& a, const Decimal& b) {
        // Scaling up is exact: 1.5 and 0.25 become 150 and 25 at scale 2.
        Aligned aligned{Wide::From(a.m_Mantissa), Wide::From(b.m_Mantissa), std::max(a.m_Scale, b.m_Scale)};
        aligned.a.MultiplyPow10(aligned.scale - a.m_Scale);
        aligned.b.MultiplyPow10(aligned.scale - b.m_Scale);
        return aligned;
    }

    // Drops digits until the magnitude fits 96 bits and the scale is at most 28, rounding half to
    // even over everything dropped.
    static Decimal Make(Wide magnitude, int scale, bool negative) {
        // The outer loop runs again when rounding up carries the magnitude to 2^96, which costs
        // one more digit.
        while (scale > Decimal::kMaxScale || !magnitude.FitsMantissa()) {
            unsigned lastDigit = 0;
            bool sticky = false;
            while (scale > Decimal::kMaxScale || !magnitude.FitsMantissa()) {
                // Only fractional digits may be dropped; a whole number that is still too large is
                // an overflow.
                if (scale == 0) {
                    throw std::overflow_error("Decimal overflow");
                }
                // Remembers whether anything nonzero was dropped below the last digit. Dropping 1
                // and then 5 is more than half and rounds up; dropping 0 and then 5 is a tie and
                // goes to the even neighbour.
                sticky = sticky || lastDigit != 0;
                lastDigit = magnitude.DivideSmall(10);
                --scale;
            }
            const bool odd = (magnitude.limb[0] & 1) != 0;
            if (lastDigit > 5 || (lastDigit == 5 && (sticky || odd))) {
                magnitude.AddAt(1, 0);
            }
        }
        Decimal result;
        result.m_Mantissa = magnitude.Low();
        result.m_Scale = scale;
        result.m_Negative = negative;
        return result;
    }

    // Takes b's sign separately, so subtraction is addition with that sign flipped. With unlike
    // signs the smaller magnitude is taken from the larger, as Wide::Subtract requires, and the
    // larger one gives the sign.
    static Decimal AddSigned(const Decimal& a, const Decimal& b, bool bNegative) {
        Aligned aligned = Align(a, b);
        if (a.m_Negative == bNegative) {
            aligned.a.Add(aligned.b);
            return Make(aligned.a, aligned.scale, a.m_Negative);
        }
        if (aligned.a >= aligned.b) {
            aligned.a.Subtract(aligned.b);
            return Make(aligned.a, aligned.scale, a.m_Negative);
        }
        aligned.b.Subtract(aligned.a);
        return Make(aligned.b, aligned.scale, bNegative);
    }

    static Decimal Divide(const Decimal& a, const Decimal& b) {
        if (b.m_Mantissa == 0) {
            throw std::domain_error("Decimal division by zero");
        }
        const U128 divisor = b.m_Mantissa;
        U128 quotient = a.m_Mantissa / divisor;
        U128 remainder = a.m_Mantissa % divisor;
        // Negative when b has more fractional digits. For 6 / 0.25 it starts at -2 with quotient 0
        // and remainder 6; two steps give 2, then 24 at scale 0.
        int scale = a.m_Scale - b.m_Scale;
        // Long division, one decimal digit per step: first up to scale 0, then for as long as the
        // quotient is inexact and another digit still fits.
        while (remainder != 0 || scale < 0) {
            const U128 shifted = remainder * 10;
            const U128 next = quotient * 10 + shifted / divisor;
            // From scale 0 on, a digit that does not fit ends the division and is rounded away.
            // Below scale 0 the digit belongs to the whole part, so the same condition is an
            // overflow.
            if (scale >= 0 && (scale == Decimal::kMaxScale || next >= kMantissaLimit)) {
                break;
            }
            if (next >= kMantissaLimit) {
                throw std::overflow_error("Decimal overflow");
            }
            quotient = next;
            remainder = shifted % divisor;
            ++scale;
        }
        // Comparing twice the remainder with the divisor tells whether the rest is below, at or
        // above half; a tie rounds to even.
        const U128 twice = remainder * 2;
        if (twice > divisor || (twice == divisor && (quotient & 1) != 0)) {
            ++quotient;
        }
        return Make(Wide::From(quotient), scale, a.m_Negative != b.m_Negative);
    }
};

Decimal::Decimal(std::int64_t value)
    : m_Mantissa(value < 0 ? U128{0ULL - static_cast<std::uint64_t>(value)}
                           : U128{static_cast<std::uint64_t>(value)}),
      m_Negative(value < 0) {}

// Accepts outer blanks, one sign, digits and at most one point, so ".5" and "5." parse while "",
// "-" and "." do not. Excess fractional digits round half to even; a whole part beyond 96 bits
// gives nullopt.
std::optional<Decimal> Decimal::Parse(std::string_view text) {
    const auto isBlank = [](char c) {
        return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v';
    };
    while (!text.empty() && isBlank(text.front())) {
        text.remove_prefix(1);
    }
    while (!text.empty() && isBlank(text.back())) {
        text.remove_suffix(1);
    }
    bool negative = false;
    if (!text.empty() && (text.front() == '+' || text.front() == '-')) {
        negative = text.front() == '-';
        text.remove_prefix(1);
    }
    Wide magnitude;
    int scale = 0;
    bool seenPoint = false;
    bool seenDigit = false;
    bool full = false;  // later fractional digits only round
    unsigned roundDigit = 0;
    bool sticky = false;
    bool roundDigitTaken = false;
    for (const char c : text) {
        if (c == '.') {
            if (seenPoint) {
                return std::nullopt;
            }
            seenPoint = true;
            continue;
        }
        if (c < '0' || c > '9') {
            return std::nullopt;
        }
        seenDigit = true;
        const unsigned digit = static_cast<unsigned>(c - '0');
        if (!full) {
            // Tried on a copy, so magnitude stays intact if the digit does not fit.
            Wide next = magnitude;
            next.MultiplySmall(10);
            next.AddAt(digit, 0);
            const bool fits = next.FitsMantissa() && (!seenPoint || scale < kMaxScale);
            if (fits) {
                magnitude = next;
                scale += seenPoint ? 1 : 0;
                continue;
            }
            if (!seenPoint) {
                return std::nullopt;
            }
            full = true;
        }
        // The digit that did not fit falls through to here and decides the rounding; later ones
        // only break a tie.
        if (!roundDigitTaken) {
            roundDigit = digit;
            roundDigitTaken = true;
        } else {
            sticky = sticky || digit != 0;
        }
    }
    if (!seenDigit) {
        return std::nullopt;
    }
    const bool odd = (magnitude.limb[0] & 1) != 0;
    if (roundDigit > 5 || (roundDigit == 5 && (sticky || odd))) {
        magnitude.AddAt(1, 0);
    }
    try {
        // Rounding up can reach 2^96. Make then drops a fractional digit, or throws if there is
        // none, which becomes nullopt.
        return DecimalCalc::Make(magnitude, scale, negative);
    } catch (const std::overflow_error&) {
        return std::nullopt;
    }
}

std::string Decimal::ToString() const {
    std::string digits;
    U128 rest = m_Mantissa;
    do {
        digits.push_back(static_cast<char>('0' + static_cast<int>(rest % 10)));
        rest /= 10;
    } while (rest != 0);
    // Pads so that a digit stands before the point: mantissa 5 at scale 2 becomes "005", then
    // "0.05". Trailing zeros of the scale are kept.
    while (digits.size() <= static_cast<std::size_t>(m_Scale)) {
        digits.push_back('0');
    }
    std::reverse(digits.begin(), digits.end());
    if (m_Scale > 0) {
        digits.insert(digits.end() - m_Scale, '.');
    }
    if (m_Negative && m_Mantissa != 0) {
        digits.insert(digits.begin(), '-');
    }
    return digits;
}

Decimal operator+(const Decimal& a, const Decimal& b) {
    return DecimalCalc::AddSigned(a, b, b.m_Negative);
}

Decimal operator-(const Decimal& a, const Decimal& b) {
    return DecimalCalc::AddSigned(a, b, !b.m_Negative);
}

Decimal operator*(const Decimal& a, const Decimal& b) {
    // The scale can reach 56 here; Make brings it back to 28.
    return DecimalCalc::Make(Multiply(a.m_Mantissa, b.m_Mantissa), a.m_Scale + b.m_Scale,
                             a.m_Negative != b.m_Negative);
}

Decimal operator/(const Decimal& a, const Decimal& b) {
    return DecimalCalc::Divide(a, b);
}

Decimal Decimal::operator-() const {
    Decimal negated = *this;
    negated.m_Negative = !m_Negative;
    return negated;
}

std::strong_ordering operator<=>(const Decimal& a, const Decimal& b) {
    // Negative zero counts as zero, so it equals positive zero.
    const bool aNegative = a.m_Negative && a.m_Mantissa != 0;
    const bool bNegative = b.m_Negative && b.m_Mantissa != 0;
    if (aNegative != bNegative) {
        return aNegative ? std::strong_ordering::less : std::strong_ordering::greater;
    }
    const Aligned aligned = DecimalCalc::Align(a, b);
    const std::strong_ordering magnitude = aligned.a <=> aligned.b;
    // Between two negatives the larger magnitude is the smaller number, so the order is reversed.
    return aNegative ? 0 <=> magnitude : magnitude;
}

}  // namespace zorvek
