// A 128-bit decimal number: a 96-bit integer mantissa, a sign and a power-of-ten scale of 0 to 28.
#pragma once

#include <compare>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace zorvek {

// Arithmetic keeps the scale of exact results (1.0 × 0.5 = 0.50) and rounds half to even where a
// result needs more than 28 decimals or more than 96 bits of mantissa. Results that do not fit at
// scale 0 throw std::overflow_error; division by zero throws std::domain_error.
class Decimal {
  public:
    static constexpr int kMaxScale = 28;

    Decimal() = default;
    explicit Decimal(std::int64_t value);

    // Plain decimal text: optional blanks, an optional sign, digits with at most one "." and at least
    // one digit. Digits beyond what fits are rounded half to even; an integer part that does not fit
    // is a failure.
    static std::optional<Decimal> Parse(std::string_view text);
    // Digits with the number's own scale ("3.50"), "-" only for non-zero negatives.
    std::string ToString() const;

    int Scale() const { return m_Scale; }
    bool IsZero() const { return m_Mantissa == 0; }

    friend Decimal operator+(const Decimal& a, const Decimal& b);
    friend Decimal operator-(const Decimal& a, const Decimal& b);
    friend Decimal operator*(const Decimal& a, const Decimal& b);
    friend Decimal operator/(const Decimal& a, const Decimal& b);
    Decimal operator-() const;

    // Numeric comparison: 1.0 equals 1.
    friend std::strong_ordering operator<=>(const Decimal& a, const Decimal& b);
    friend bool operator==(const Decimal& a, const Decimal& b) { return (a <=> b) == 0; }

    // The smaller value; `b` when both are equal.
    static Decimal Min(const Decimal& a, const Decimal& b) { return a < b ? a : b; }

  private:
    unsigned __int128 m_Mantissa = 0;  // always below 2^96
    int m_Scale = 0;
    bool m_Negative = false;

    friend struct DecimalCalc;
};

}  // namespace zorvek
