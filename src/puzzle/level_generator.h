// Level targets and the random 10 × 10 layout every level is played on.
#pragma once

#include <array>
#include <cstdint>

#include "engine/math_types.h"
#include "puzzle/board_grid.h"
#include "puzzle/level_map_data.h"

namespace zorvek {

class LevelGenerator {
  public:
    static constexpr engine::Vector2Int kLayoutSize{10, 10};
    static constexpr int kTypeCount = 5;
    static constexpr int kStartWeight = 12;
    using Weights = std::array<int, kTypeCount>;

    // Cumulative score that passes level L: 50 × ((L − 1) × L ÷ 2) + 800 × L.
    static std::int64_t GetLevelTargetScore(int levelId);

    // A fresh layout for the level in `map` (size, target, cells), drawn again until `board`, reset
    // from it, has a move; `board` is left holding the accepted layout. Returns the attempts made.
    static int Generate(int levelId, LevelMapData& map, BoardGrid& board);

    // One attempt over an already sized layout: weights restart at kStartWeight, cells are drawn
    // column by column, bottom to top. `weights` ends as the weights after the last draw.
    static void FillAttempt(LevelMapData& map, Weights& weights);
    // After drawing `drawn`, every other type becomes more likely by one.
    static void AdvanceWeights(Weights& weights, int drawn);
};

}  // namespace zorvek
