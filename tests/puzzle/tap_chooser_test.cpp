#include "tools/tap_chooser.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "engine/random.h"
#include "puzzle/level_generator.h"
#include "tools/sim_cli.h"

namespace zorvek {
namespace {

using Columns = std::vector<std::vector<int>>;

BoardGrid Board(const Columns& columns) {
    LevelMapData map;
    for (const auto& column : columns) map.Map.emplace_back(column);
    map.RefreshSize();
    BoardGrid board;
    board.Reset(map);
    return board;
}

// Points of at most `taps` taps of the strategy on a copy of the board (all of them with -1).
std::int64_t Play(const SimStrategy& strategy, BoardGrid board, int taps = -1) {
    TapChooser chooser;
    std::vector<int> group;
    std::vector<int> moving;
    std::int64_t total = 0;
    engine::Vector2Int tap{};
    for (int i = 0; i != taps && chooser.Choose(strategy, board, tap); ++i) {
        total += board.Tap(tap, group, moving);
    }
    return total;
}

// Column 0 holds a pair of 1s, a pair of 2s and a pair of 1s; column 1 a three of 3s under lone
// blocks. Greedy takes the three (45) and then a pair (20); removing the 2s first joins the 1s
// into four: 20 + 80.
const Columns kShortSighted{{1, 1, 2, 2, 1, 1}, {3, 3, 3, 4, 5, 6}};

TEST(TapChooserTest, LookaheadSeesWhatGreedyMissesOnADesignedBoard) {
    BoardGrid board = Board(kShortSighted);
    TapChooser chooser;
    engine::Vector2Int first{};
    EXPECT_EQ(chooser.BestTotal(board, 2, first), 100);
    EXPECT_EQ(first, (engine::Vector2Int{0, 2}));
    EXPECT_EQ(Play(PlayStrategy::Greedy, board, 2), 65);
    EXPECT_EQ(Play(SimStrategy{PlayStrategy::Lookahead, 2}, board, 2), 100);
    // Played out: lookahead 20 + 80 + 45, greedy 45 + 20 + 20 + 20.
    EXPECT_EQ(Play(SimStrategy{PlayStrategy::Lookahead, 2}, board), 145);
    EXPECT_EQ(Play(PlayStrategy::Greedy, board), 105);
    // The board the chooser looked at is untouched.
    EXPECT_EQ(board.CurrentMap(), Board(kShortSighted).CurrentMap());
    // Nothing to tap: no total, no tap.
    BoardGrid dead = Board({{0, 1}, {1, 0}});
    EXPECT_EQ(chooser.BestTotal(dead, 3, first), 0);
    EXPECT_FALSE(chooser.Choose(SimStrategy{PlayStrategy::Lookahead, 3}, dead, first));
}

TEST(TapChooserTest, LookaheadTotalsOnGeneratedBoards) {
    engine::Random::Seed(5);
    LevelMapData layout;
    BoardGrid board;
    TapChooser chooser;
    std::vector<int> group;
    std::vector<int> moving;
    for (int i = 0; i < 20; ++i) {
        LevelGenerator::Generate(1, layout, board);
        engine::Vector2Int greedyTap{};
        ASSERT_TRUE(chooser.Choose(PlayStrategy::Greedy, board, greedyTap));
        engine::Vector2Int first{};
        // One tap ahead is greedy.
        chooser.BestTotal(board, 1, first);
        EXPECT_EQ(first, greedyTap);
        std::int64_t previous = 0;
        for (int depth = 1; depth <= 3; ++depth) {
            const std::int64_t best = chooser.BestTotal(board, depth, first);
            EXPECT_GE(best, Play(PlayStrategy::Greedy, board, depth)) << depth;
            EXPECT_GE(best, previous) << depth;
            previous = best;
            // The first tap starts a line that reaches the total.
            if (depth > 1) {
                BoardGrid after = board;
                const std::int64_t gained = after.Tap(first, group, moving);
                engine::Vector2Int next{};
                EXPECT_EQ(gained + chooser.BestTotal(after, depth - 1, next), best) << depth;
            }
        }
    }
}

TEST(TapChooserTest, HumanLikeSlipsFromTheLargestGroupAtItsErrorRate) {
    engine::Random::Seed(8);
    LevelMapData layout;
    BoardGrid board;
    TapChooser chooser;
    int choices = 0;
    int slips = 0;
    int surelySlips = 0;
    for (int i = 0; i < 300; ++i) {
        LevelGenerator::Generate(1, layout, board);
        engine::Vector2Int greedy{};
        ASSERT_TRUE(chooser.Choose(PlayStrategy::Greedy, board, greedy));
        engine::Vector2Int tap{};
        // Without errors it is its preference rule: the largest group.
        ASSERT_TRUE(chooser.Choose(SimStrategy{PlayStrategy::HumanLike, 2, 0.0f}, board, tap));
        EXPECT_EQ(tap, greedy);
        ASSERT_TRUE(chooser.Choose(SimStrategy{PlayStrategy::HumanLike, 2, 1.0f}, board, tap));
        surelySlips += tap != greedy ? 1 : 0;
        ASSERT_TRUE(chooser.Choose(SimStrategy{PlayStrategy::HumanLike, 2, 0.3f}, board, tap));
        ++choices;
        slips += tap != greedy ? 1 : 0;
    }
    // A generated board always has more than one group.
    EXPECT_EQ(surelySlips, choices);
    EXPECT_NEAR(static_cast<double>(slips) / choices, 0.3, 0.08);
}

TEST(TapChooserTest, HumanLikeBoardsRepeatBySeedAndWithoutErrorsPlayLikeGreedy) {
    const auto playBoards = [](std::uint64_t seed, const SimStrategy& strategy) {
        engine::Random::Seed(seed);
        SimCli sim;
        std::int64_t running = 0;
        std::vector<std::int64_t> scores;
        for (int i = 0; i < 30; ++i) {
            const BoardOutcome outcome = sim.PlayBoard(1, strategy, running);
            scores.push_back(outcome.Score * 100 + outcome.Taps * 10 + outcome.BonusesCollected);
        }
        return scores;
    };
    const SimStrategy human{PlayStrategy::HumanLike, 2, 0.2f};
    EXPECT_EQ(playBoards(3, human), playBoards(3, human));
    EXPECT_NE(playBoards(3, human), playBoards(4, human));
    EXPECT_NE(playBoards(3, human), playBoards(3, PlayStrategy::Greedy));
    // No error draw is made, so even the bonus rolls fall as greedy's.
    EXPECT_EQ(playBoards(3, SimStrategy{PlayStrategy::HumanLike, 2, 0.0f}),
              playBoards(3, PlayStrategy::Greedy));
}

}  // namespace
}  // namespace zorvek
