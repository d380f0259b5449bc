// Money text in yuan from cents, and the uniform integer draw the game's helpers share.
#pragma once

#include <string>

namespace zorvek {

class MathUtils {
  public:
    // cent ÷ 100 rounded to two decimals (midpoints away from zero), shortest text: 0, 0.05, 12.3, -0.18.
    static std::string CentToDollarString(int cent);
    static double CentToDollar(int cent);
    // Uniform integer in [iMin, iMax); iMin when the range is empty.
    static int GetRandNumber(int iMin, int iMax);
};

}  // namespace zorvek
