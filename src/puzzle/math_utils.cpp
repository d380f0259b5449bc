#include "puzzle/math_utils.h"

#include <fmt/format.h>

#include <cmath>

#include "engine/random.h"

namespace zorvek {

std::string MathUtils::CentToDollarString(int cent) {
    const double rounded = std::round(CentToDollar(cent) * 100.0) / 100.0;
    // "%g" drops trailing zeros and the point of whole amounts; 15 digits hide binary noise.
    return fmt::format("{:.15g}", rounded);
}

double MathUtils::CentToDollar(int cent) {
    return static_cast<double>(cent) * 0.01;
}

int MathUtils::GetRandNumber(int iMin, int iMax) {
    return engine::Random::Range(iMin, iMax);
}

}  // namespace zorvek
