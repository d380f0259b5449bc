// Names one sequence started on a runner; it keeps naming it (as ended) after it is gone.
#pragma once

#include <cstdint>

namespace engine {

struct SequenceHandle {
    static constexpr std::uint32_t kNoSlot = UINT32_MAX;

    std::uint32_t mSlot = kNoSlot;
    std::uint32_t mGeneration = 0;

    friend bool operator==(SequenceHandle a, SequenceHandle b) = default;
};

}  // namespace engine
