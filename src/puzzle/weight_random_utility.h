// Weighted random draw: an index chosen with probability weight ÷ sum of weights, or -1.
#pragma once

#include <algorithm>
#include <climits>
#include <cstdint>
#include <span>
#include <type_traits>

#include "engine/random.h"

namespace zorvek {

class WeightRandomUtility {
  public:
    // r uniform in [0, sum); -1 for an empty list or when no weight is positive.
    static int WeightRandom(std::span<const int> weights) { return WeightRandom(weights, Identity{}); }
    // r uniform in [0, sum] over a single-precision sum; r == sum runs past the end and gives -1.
    static int WeightRandom(std::span<const float> weights) { return WeightRandom(weights, Identity{}); }

    // Weights from `weightOf(item)` in list order; an integral result draws as the integer form, a
    // floating one as the float form. `weightOf` is called twice per item, so it must be pure.
    template <typename T, typename WeightOf>
    static int WeightRandom(std::span<const T> list, WeightOf weightOf) {
        using Weight = std::invoke_result_t<WeightOf&, const T&>;
        if constexpr (std::is_floating_point_v<Weight>) {
            float sum = 0.0f;
            for (const T& item : list) {
                sum += static_cast<float>(weightOf(item));
            }
            return PickIndex(list, weightOf, engine::Random::Range(0.0f, sum));
        } else {
            std::int64_t sum = 0;
            for (const T& item : list) {
                sum += static_cast<std::int64_t>(weightOf(item));
            }
            const int limit = static_cast<int>(std::clamp<std::int64_t>(sum, 0, INT_MAX));
            return PickIndex(list, weightOf, static_cast<std::int64_t>(engine::Random::Range(0, limit)));
        }
    }

    // The walk behind every form: subtract the weights in order from `r`; the index where it turns
    // negative, or -1 when it never does.
    template <typename T, typename WeightOf, typename R>
    static int PickIndex(std::span<const T> list, WeightOf& weightOf, R r) {
        for (std::size_t i = 0; i < list.size(); ++i) {
            r -= static_cast<R>(weightOf(list[i]));
            if (r < 0) {
                return static_cast<int>(i);
            }
        }
        return -1;
    }

  private:
    struct Identity {
        template <typename T>
        T operator()(T value) const {
            return value;
        }
    };
};

}  // namespace zorvek
