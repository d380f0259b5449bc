/*
 * Computes the expected number of tries as the sum of try number × success rate × chance of
 * reaching that try, in exact-scale decimals. The sum stops at a certain success or at
 * MaxCaculateTimes, and later tries are then left out.
 */
#include "puzzle/grow_chance_expectation_calculator.h"

#include <stdexcept>

#include "engine/log.h"

namespace zorvek {

void GrowChanceExpectationCalculater::CalculateExpectation() {
    const auto grow = Decimal::Parse(SGrowRate);
    const auto min = Decimal::Parse(SMinRate);
    const auto max = Decimal::Parse(SMaxRate);
    if (!grow || !min || !max) {
        return;
    }
    GrowRate = *grow;
    MinRate = *min;
    const Decimal one(1);
    MaxRate = *max > one ? one : *max;
    try {
        Decimal survive = one;  // chance that every earlier try failed
        Decimal expectation;
        Decimal previousRate;
        for (std::uint32_t i = 0; i < MaxCaculateTimes; ++i) {
            const Decimal rate = Decimal::Min(MinRate + GrowRate * Decimal(i), MaxRate);
            if (i > 0) {
                survive = survive * (one - previousRate);
            }
            // With minimum 0.5, growth 0.5 and maximum 1, try 1 adds 1 × 0.5 × 1 = 0.5, try 2 adds
            // 2 × 1 × 0.5 = 1, and the total is 1.5.
            expectation = expectation + Decimal(std::int64_t{i} + 1) * (rate * survive);
            previousRate = rate;
            // A certain success leaves no chance of a further try.
            if (rate >= one) {
                break;
            }
        }
        Expectation = expectation;
        SExpectation = Expectation.ToString();
        engine::Log::Info("期望次数:{0}", SExpectation);
        // No try counted leaves no flat chance to state.
        if (!Expectation.IsZero()) {
            engine::Log::Info("期望概率:{0}", (one / Expectation).ToString());
        }
    } catch (const std::overflow_error&) {
        engine::Log::Warning("Grow chance expectation overflows for rates {0}, {1}, {2}.", SMinRate,
                             SGrowRate, SMaxRate);
    }
}

}  // namespace zorvek
