/*
 * Checks the board rules in two ways: small layouts with results worked out by hand, and random
 * boards played in step with a simple reference model. Layouts are lists of columns from the left,
 * each from the bottom up, and ids are numbered in that same order. An id stays with its block
 * when it falls or slides, so a grid of ids shows where each block went. A tap on a group of n
 * blocks, n at least 2, scores 5 * n * n, drops what hung above and closes emptied columns;
 * smaller groups change nothing.
 */
#include "puzzle/board_grid.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

namespace zorvek {
namespace {

using Columns = std::vector<std::vector<int>>;

// Columns go in as they are written, x first and y upward, and the size is refreshed only once all
// of them are there.
LevelMapData Layout(const Columns& columns) {
    LevelMapData map;
    for (const auto& column : columns) {
        map.Map.emplace_back(column);
    }
    map.RefreshSize();
    return map;
}

// With columns of equal height h, the block at (x, y) starts with id x * h + y; in a board three
// high, the tap at {2, 1} hits id 7.
struct TapCase {
    std::string name;
    Columns types;  // type ids, column x from the left, row y from the bottom
    engine::Vector2Int tap;
    // Ids in ascending order. A lone block is still listed although it stays on the board, and a
    // tap outside gives an empty list.
    std::vector<int> group;
    std::int64_t gained;
    // Cells without a block hold -1, and the grid keeps its full width and height after columns
    // have emptied.
    Columns grid;  // block ids afterwards
    bool gameOver;
};

class BoardTap : public ::testing::TestWithParam<TapCase> {};

TEST_P(BoardTap, GroupScoreAndGridAfterFallingAndClosing) {
    const TapCase& c = GetParam();
    BoardGrid board;
    board.Reset(Layout(c.types));
    std::vector<int> group;
    std::vector<int> moving;
    EXPECT_EQ(board.Tap(c.tap, group, moving), c.gained);
    EXPECT_EQ(group, c.group);
    EXPECT_EQ(board.CurrentMap(), c.grid);
    EXPECT_EQ(board.CheckGameOver(), c.gameOver);
}

// Gains follow 5 * n * n: 2 blocks give 20, 4 give 80, 6 give 180 and 10 give 500. A cleared board
// counts as game over, just like one whose remaining blocks have no equal neighbour.
INSTANTIATE_TEST_SUITE_P(
    Cases, BoardTap,
    ::testing::Values(
        // Same types touching only at a corner are two lone blocks: nothing moves.
        TapCase{"LoneBlockDiagonalTwin", {{0, 1}, {1, 0}}, {0, 0}, {0}, 0, {{0, 1}, {2, 3}}, true},
        TapCase{"EmptyCellAndOutside", {{0, 0}, {1, 2}}, {5, 0}, {}, 0, {{0, 1}, {2, 3}}, false},
        TapCase{
            "PairEmptiesColumnRightSlides", {{0, 0}, {1, 2}}, {0, 1}, {0, 1}, 20, {{2, 3}, {-1, -1}}, true},
        // A U of six around three blocks of another type, tapped at its far end: sorted, not walk order.
        TapCase{"SixAroundAnotherType",
                {{0, 0, 0}, {1, 1, 0}, {1, 0, 0}},
                {2, 1},
                {0, 1, 2, 5, 7, 8},
                180,
                {{3, 4, -1}, {6, -1, -1}, {-1, -1, -1}},
                false},
        // Column 1 keeps its top block (falls), column 2 empties and column 3 closes up; column 0 compacts.
        TapCase{"SpanColumnKeepsBlocks",
                {{0, 3}, {0, 1}, {0, 0}, {4, 4}},
                {0, 0},
                {0, 2, 4, 5},
                80,
                {{1, -1}, {3, -1}, {6, 7}, {-1, -1}},
                false},
        // Removing a middle column: the right one slides left, the left one stays.
        TapCase{"MiddleColumnRemoved",
                {{1, 2}, {0, 0}, {2, 1}},
                {1, 0},
                {2, 3},
                20,
                {{0, 1}, {4, 5}, {-1, -1}},
                true},
        TapCase{"TenClearTheBoard",
                {{0, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
                {0, 9},
                {0, 1, 2, 3, 4, 5, 6, 7, 8, 9},
                500,
                {{-1, -1, -1, -1, -1, -1, -1, -1, -1, -1}},
                true}),
    [](const ::testing::TestParamInfo<TapCase>& info) { return info.param.name; });

// Runs the steps of a tap one at a time. The columns start as ids [0 1 2], [3 4 5] and [6 7 8];
// without 0 and 4, blocks 1 and 2 drop one cell in column 0 and 5 drops onto 3.
TEST(BoardGridTest, MovingListsFollowWalkOrderWithNewTargets) {
    BoardGrid board;
    board.Reset(Layout({{0, 1, 2}, {3, 4, 0}, {1, 2, 3}}));
    board.RemoveBlock(0);
    board.RemoveBlock(4);
    EXPECT_EQ(board.GetBlockById(4).State, BlockState::Disable);
    std::vector<int> moving;
    board.CompactColumns(0, 1, moving);
    EXPECT_EQ(moving, (std::vector<int>{1, 2, 5}));
    EXPECT_EQ(board.GetBlockById(2).TargetPos, (engine::Vector2Int{0, 1}));
    EXPECT_EQ(board.GetBlockById(5).TargetPos, (engine::Vector2Int{1, 1}));
    EXPECT_EQ(board.GetBlockById(5).State, BlockState::Moving);
    EXPECT_EQ(board.GetBlockById(3).State, BlockState::Stable);  // already in place
    // Landing every moved block first lets the second step start from a settled board.
    for (const int id : moving) board.Land(id);

    // This empties column 0, so both columns to its right shift by one. Block 3, which did not
    // fall before, now moves as well, and 8 goes from (2, 2) to (1, 2).
    for (const int id : {1, 2}) board.RemoveBlock(id);
    moving.clear();
    board.CloseColumns(0, moving);
    EXPECT_EQ(moving, (std::vector<int>{3, 5, 6, 7, 8}));
    EXPECT_EQ(board.GetBlockById(8).TargetPos, (engine::Vector2Int{1, 2}));
    EXPECT_EQ(board.CurrentMap(), (Columns{{3, 5, -1}, {6, 7, 8}, {-1, -1, -1}}));
}

TEST(BoardGridTest, BoardListsAndHintCandidates) {
    BoardGrid board;
    board.Reset(Layout({{0, 0, 1}, {1, 1, 1}, {2, 3, 4}}));
    std::vector<engine::Vector2Int> hints;
    // A cell is a candidate when its upper or right neighbour has the same type, so one group can
    // give several. (0, 2) qualifies through (1, 2), but (1, 2) itself does not, having no cell
    // above and a 4 to its right.
    board.CollectHintCandidates(hints);
    EXPECT_EQ(hints, (std::vector<engine::Vector2Int>{{0, 0}, {0, 2}, {1, 0}, {1, 1}}));

    std::vector<int> group;
    std::vector<int> moving;
    ASSERT_EQ(board.Tap({0, 0}, group, moving), 20);
    std::vector<int> ids;
    board.CollectBoardBlocks(ids);
    EXPECT_EQ(ids, (std::vector<int>{2, 3, 4, 5, 6, 7, 8}));
}

TEST(BoardGridTest, GameOverNeedsNoPartnerAnywhere) {
    BoardGrid board;
    // A map without columns has no pair to offer, so it counts as over.
    board.Reset(LevelMapData{});
    EXPECT_TRUE(board.CheckGameOver());
    board.Reset(Layout({{0, 1, 0}, {1, 0, 1}}));
    EXPECT_TRUE(board.CheckGameOver());
    board.Reset(Layout({{0, 1, 0}, {1, 0, 0}}));  // a pair at the top of the right column
    EXPECT_FALSE(board.CheckGameOver());
    // The first two columns are the dead board from above; the only matches lie further right, so
    // a check that stops early would fail here.
    board.Reset(Layout({{0, 1, 0}, {1, 0, 1}, {2, 2, 2}, {3, 3, 1}}));
    EXPECT_FALSE(board.CheckGameOver());
}

TEST(BoardGridTest, ResetReplacesALargerEarlierBoard) {
    BoardGrid board;
    board.Reset(Layout({{0, 0, 0}, {1, 1, 1}, {2, 2, 2}}));
    std::vector<int> group;
    std::vector<int> moving;
    // Leaves removed blocks and an emptied column behind. Id 1 is among the removed ones, yet
    // after the smaller Reset it must be a stable block at (1, 0).
    board.Tap({0, 0}, group, moving);
    board.Reset(Layout({{4}, {4}}));
    EXPECT_EQ(board.CurrentMap(), (Columns{{0}, {1}}));
    EXPECT_EQ(board.Blocks().size(), 2u);
    EXPECT_EQ(board.GetBlockById(1).TargetPos, (engine::Vector2Int{1, 0}));
    EXPECT_EQ(board.GetBlockById(1).State, BlockState::Stable);
    EXPECT_FALSE(board.CheckGameOver());
}

TEST(BoardGridTest, PopUpsAddUpToTheGroupScore) {
    // Since the sum must hold at every length, each pop-up equals the step between two
    // neighbouring group scores. With 5 * n * n, the third one, index 2, is 45 - 20 = 25.
    for (int n = 1; n <= 100; ++n) {
        int sum = 0;
        for (int i = 0; i < n; ++i) sum += BoardGrid::PopUpScore(i);
        EXPECT_EQ(sum, BoardGrid::GroupScore(n)) << n;
    }
}

// A plain model of the rules: flood fill, gravity, removal of empty columns.
class ReferenceBoard {
  public:
    // Ids are handed out up each column from the left, and m_TypeOf is filled in the same order. A
    // block's type can thus be looked up by id wherever it has moved.
    explicit ReferenceBoard(const Columns& types) : m_Types(types) {
        int id = 0;
        for (const auto& column : types) {
            m_Ids.emplace_back();
            for (std::size_t y = 0; y < column.size(); ++y) m_Ids.back().push_back(id++);
            m_TypeOf.insert(m_TypeOf.end(), column.begin(), column.end());
        }
    }

    // Sorting by cell also gives ascending ids, because falling and sliding never change the order
    // in which blocks follow each other.
    std::vector<int> Group(int x, int y) const {
        std::vector<std::pair<int, int>> cells;
        // The check must come before TypeAt, which would use the -1 of an empty or outside cell as
        // an index.
        if (Id(x, y) >= 0) Fill(x, y, TypeAt(x, y), cells);
        std::sort(cells.begin(), cells.end());
        std::vector<int> ids;
        for (const auto& [cx, cy] : cells) ids.push_back(Id(cx, cy));
        return ids;
    }

    std::int64_t Tap(int x, int y) {
        const std::vector<int> group = Group(x, y);
        if (group.size() < 2) return 0;
        // Removed ids become -1, then the stable partition moves the gaps to the top without
        // reordering the rest: [4 -1 5] becomes [4 5 -1].
        for (auto& column : m_Ids) {
            for (int& id : column) {
                if (std::find(group.begin(), group.end(), id) != group.end()) id = -1;
            }
            const auto kept =
                std::stable_partition(column.begin(), column.end(), [](int id) { return id >= 0; });
            std::fill(kept, column.end(), -1);
        }
        // Works only after gravity, when an empty bottom cell means an empty column. It also needs
        // at least one row.
        const auto kept = std::stable_partition(
            m_Ids.begin(), m_Ids.end(), [](const std::vector<int>& column) { return column[0] >= 0; });
        for (auto it = kept; it != m_Ids.end(); ++it) std::fill(it->begin(), it->end(), -1);
        return 5 * static_cast<std::int64_t>(group.size() * group.size());
    }

    // Groups of 2 or more as (first cell, size), in column order of their first cells.
    std::vector<std::pair<engine::Vector2Int, int>> Groups() const {
        std::vector<std::pair<engine::Vector2Int, int>> groups;
        // Ids of every group already walked, single blocks included, so that a group is reported
        // once, at its leftmost column and lowest cell there.
        std::vector<int> seen;
        for (int x = 0; x < static_cast<int>(m_Ids.size()); ++x) {
            for (int y = 0; y < static_cast<int>(m_Ids[x].size()); ++y) {
                if (Id(x, y) < 0 || std::find(seen.begin(), seen.end(), Id(x, y)) != seen.end()) continue;
                const std::vector<int> group = Group(x, y);
                seen.insert(seen.end(), group.begin(), group.end());
                if (group.size() >= 2) groups.push_back({{x, y}, static_cast<int>(group.size())});
            }
        }
        return groups;
    }

    bool Dead() const {
        for (int x = 0; x < static_cast<int>(m_Ids.size()); ++x) {
            for (int y = 0; y < static_cast<int>(m_Ids[x].size()); ++y) {
                if (Id(x, y) < 0) continue;
                // Looking right and up is enough: every neighbouring pair is met from its left or
                // lower cell.
                for (const auto& [nx, ny] : {std::pair{x + 1, y}, std::pair{x, y + 1}}) {
                    if (Id(nx, ny) >= 0 && TypeAt(nx, ny) == TypeAt(x, y)) return false;
                }
            }
        }
        return true;
    }

    const Columns& Ids() const { return m_Ids; }

  private:
    // Gives -1 for empty cells and for places outside alike, so Fill can step over the edge
    // without checks of its own.
    int Id(int x, int y) const {
        if (x < 0 || y < 0 || x >= static_cast<int>(m_Ids.size()) || y >= static_cast<int>(m_Ids[x].size()))
            return -1;
        return m_Ids[x][y];
    }
    int TypeAt(int x, int y) const { return m_TypeOf[static_cast<std::size_t>(Id(x, y))]; }
    // The collected cells double as the visited list; without that test two equal neighbours would
    // call each other without end.
    void Fill(int x, int y, int type, std::vector<std::pair<int, int>>& cells) const {
        if (Id(x, y) < 0 || TypeAt(x, y) != type ||
            std::find(cells.begin(), cells.end(), std::pair{x, y}) != cells.end())
            return;
        cells.emplace_back(x, y);
        Fill(x + 1, y, type, cells);
        Fill(x - 1, y, type, cells);
        Fill(x, y + 1, type, cells);
        Fill(x, y - 1, type, cells);
    }

    Columns m_Types;
    Columns m_Ids;
    std::vector<int> m_TypeOf;
};

TEST(BoardGridTest, RandomBoardsMatchThePlainModel) {
    // The fixed seed makes a failing round and tap number repeatable.
    std::mt19937 rng(20240611);
    BoardGrid board;  // reused, as the game reuses its board
    std::vector<int> group;
    std::vector<int> moving;
    std::vector<BoardGrid::Group> groups;
    for (int round = 0; round < 400; ++round) {
        const int columns = std::uniform_int_distribution(1, 10)(rng);
        const int rows = std::uniform_int_distribution(1, 10)(rng);
        const int typeCount = std::uniform_int_distribution(1, 5)(rng);
        Columns types(static_cast<std::size_t>(columns), std::vector<int>(static_cast<std::size_t>(rows)));
        // With typeCount 5 the types run from -1 to 3; with 1 every block is -1 and the whole
        // board forms one group.
        for (auto& column : types) {
            // -1 is a valid type id too; only the grid's own -1 means empty.
            for (int& type : column) type = std::uniform_int_distribution(-1, typeCount - 2)(rng);
        }
        board.Reset(Layout(types));
        ReferenceBoard reference(types);
        for (int tap = 0; tap < 40; ++tap) {
            // Both ranges reach one cell past each edge, so taps outside the board are tried too.
            const int x = std::uniform_int_distribution(-1, columns)(rng);
            const int y = std::uniform_int_distribution(-1, rows)(rng);
            // Must be taken before reference.Tap below, which removes the group from the model.
            const std::vector<int> expectedGroup = reference.Group(x, y);
            ASSERT_EQ(board.Tap({x, y}, group, moving), reference.Tap(x, y)) << round << "/" << tap;
            ASSERT_EQ(group, expectedGroup) << round << "/" << tap;
            ASSERT_EQ(board.CurrentMap(), reference.Ids()) << round << "/" << tap;
            ASSERT_EQ(board.CheckGameOver(), reference.Dead()) << round << "/" << tap;
            groups.clear();
            board.CollectGroups(groups);
            std::vector<std::pair<engine::Vector2Int, int>> seen;
            for (const BoardGrid::Group& g : groups) seen.push_back({g.Cell, g.Size});
            ASSERT_EQ(seen, reference.Groups()) << round << "/" << tap;
            for (const BoardGrid::Block& block : board.Blocks()) {
                // A removed block may keep a position that another block has since taken, so the
                // ids are compared. After a tap no block may be left in the Moving state.
                const bool onBoard = board.Cell(block.TargetPos.x, block.TargetPos.y) == block.Id;
                ASSERT_EQ(block.State, onBoard ? BlockState::Stable : BlockState::Disable) << block.Id;
            }
        }
    }
}

}  // namespace
}  // namespace zorvek
