/*
 * Checks the target score of a level, the colour weights that favour types drawn less often, and
 * the finished layouts. Weights are tested first on a single draw, then over a whole fill, and
 * last by their effect on the colour counts of many generated layouts. The random tests seed the
 * generator first, so each run sees the same draws.
 */
#include "puzzle/level_generator.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <utility>

#include "engine/random.h"

namespace zorvek {
namespace {

TEST(LevelGeneratorTest, TargetScores) {
    // The first level asks 800 and each next one adds 50 more than the last: 800, then 850, then
    // 900 gives 2550 at level 3. Level 9253 is the first above 2147483647, so the result needs 64
    // bits.
    const std::pair<int, std::int64_t> cases[] = {
        {0, 0},      {1, 800},    {2, 1650},     {3, 2550},          {4, 3500},          {5, 4500},
        {10, 10250}, {20, 25500}, {100, 327500}, {9252, 2147157900}, {9253, 2147621300}, {10000, 2507750000}};
    for (const auto& [level, target] : cases) {
        EXPECT_EQ(LevelGenerator::GetLevelTargetScore(level), target) << level;
    }
}

TEST(LevelGeneratorTest, DrawnTypeKeepsItsWeightOthersGrow) {
    LevelGenerator::Weights weights{12, 12, 12, 12, 12};
    LevelGenerator::AdvanceWeights(weights, 2);
    EXPECT_EQ(weights, (LevelGenerator::Weights{13, 13, 12, 13, 13}));
}

TEST(LevelGeneratorTest, AttemptWeightsTrackTheColourCounts) {
    engine::Random::Seed(11);
    LevelMapData map;
    map.Size = LevelGenerator::kLayoutSize;
    map.SetSize();
    // Starts at zero and is reused for 20 rounds, so the fill has to set the starting weights
    // itself each time.
    LevelGenerator::Weights weights{};
    for (int round = 0; round < 20; ++round) {
        LevelGenerator::FillAttempt(map, weights);
        std::array<int, LevelGenerator::kTypeCount> counts{};
        for (const IntSerializableList& column : map.Map) {
            for (const int type : column) ++counts.at(static_cast<std::size_t>(type));
        }
        for (std::size_t type = 0; type < counts.size(); ++type) {
            // Each type starts at 12 and gains one for every one of the 100 draws that picks
            // another type. A type drawn 20 times ends at 12 + 80 = 92.
            EXPECT_EQ(weights[type], 12 + 100 - counts[type]);
        }
    }
}

TEST(LevelGeneratorTest, AcceptedLayoutsHaveAMoveAndBalancedColours) {
    engine::Random::Seed(3);
    LevelMapData map;
    BoardGrid board;
    std::array<double, LevelGenerator::kTypeCount> total{};
    double squares = 0.0;
    constexpr int kLayouts = 2000;
    for (int i = 0; i < kLayouts; ++i) {
        LevelGenerator::Generate(7, map, board);
        ASSERT_EQ(map.Size, LevelGenerator::kLayoutSize);
        ASSERT_EQ(map.TargetScore, LevelGenerator::GetLevelTargetScore(7));
        ASSERT_FALSE(board.CheckGameOver());
        ASSERT_EQ(board.Blocks().size(), 100u);
        std::array<int, LevelGenerator::kTypeCount> counts{};
        for (const IntSerializableList& column : map.Map) {
            // at() also checks the range: a type outside the known ones throws instead of being
            // counted.
            for (const int type : column) ++counts.at(static_cast<std::size_t>(type));
        }
        for (std::size_t type = 0; type < counts.size(); ++type) {
            total[type] += counts[type];
            squares += (counts[type] - 20.0) * (counts[type] - 20.0);
        }
    }
    // The mean of 2000 counts that spread by 3.4 varies by about 0.08, so 0.3 leaves ample room.
    for (const double sum : total) EXPECT_NEAR(sum / kLayouts, 20.0, 0.3);
    // Independent fair draws spread by 4.0 around 20; the catch-up weights pull the counts in (about 3.4).
    const double spread = std::sqrt(squares / (kLayouts * LevelGenerator::kTypeCount));
    // The 4.0 is the square root of 100 × 0.2 × 0.8. Ignored weights would break the upper bound,
    // and weights that pull too hard the lower one.
    EXPECT_LT(spread, 3.7);
    EXPECT_GT(spread, 3.1);
}

}  // namespace
}  // namespace zorvek
