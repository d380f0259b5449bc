#include "puzzle/level_generator.h"

#include "puzzle/weight_random_utility.h"

namespace zorvek {

std::int64_t LevelGenerator::GetLevelTargetScore(int levelId) {
    // (L − 1) × L is even, so the halving is exact; 64-bit keeps targets past level 9252 from
    // wrapping negative, and equals the 32-bit value wherever that one does not overflow.
    const std::int64_t level = levelId;
    return 50 * ((level - 1) * level / 2) + 800 * level;
}

int LevelGenerator::Generate(int levelId, LevelMapData& map, BoardGrid& board) {
    map.Size = kLayoutSize;
    map.TargetScore = GetLevelTargetScore(levelId);
    map.SetSize();
    Weights weights{};
    int attempts = 0;
    do {
        FillAttempt(map, weights);
        board.Reset(map);
        ++attempts;
    } while (board.CheckGameOver());
    return attempts;
}

void LevelGenerator::FillAttempt(LevelMapData& map, Weights& weights) {
    weights.fill(kStartWeight);
    for (int x = 0; x < map.Size.x; ++x) {
        IntSerializableList& column = map[x];
        for (int y = 0; y < map.Size.y; ++y) {
            const int drawn = WeightRandomUtility::WeightRandom(std::span<const int>(weights));
            AdvanceWeights(weights, drawn);
            column[y] = drawn;
        }
    }
}

void LevelGenerator::AdvanceWeights(Weights& weights, int drawn) {
    for (int type = 0; type < kTypeCount; ++type) {
        if (type != drawn) {
            ++weights[static_cast<std::size_t>(type)];
        }
    }
}

}  // namespace zorvek
