// Design aid: expected number of tries for a reward whose chance grows after every failed try.
#pragma once

#include <cstdint>
#include <string>

#include "puzzle/decimal.h"

namespace zorvek {

class GrowChanceExpectationCalculater {
  public:
    // Parses the three texts; try i + 1 succeeds with min(MinRate + GrowRate × i, MaxRate) once all
    // earlier tries failed. Fills Expectation and SExpectation and logs them with the equivalent flat
    // chance. Unparsable input stops without a message.
    void CalculateExpectation();

    std::string SGrowRate;
    std::string SMinRate;
    std::string SMaxRate;
    Decimal GrowRate;
    Decimal MinRate;
    Decimal MaxRate;
    std::uint32_t MaxCaculateTimes = 100;  // most tries to consider
    Decimal Expectation;
    std::string SExpectation;
};

}  // namespace zorvek
