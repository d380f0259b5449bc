/*
 * Checks how a level map keeps its columns and its Size in step. SetSize makes the columns follow
 * Size, RefreshSize makes Size follow the columns, and both fill missing cells with 0. The tests
 * also cover shuffling inside columns and checked indexing.
 */
#include "puzzle/level_map_data.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <numeric>
#include <stdexcept>
#include <vector>

#include "engine/random.h"
#include "puzzle/level_map.h"

namespace zorvek {
namespace {

std::vector<int> Iota(int count, int first) {
    std::vector<int> values(static_cast<std::size_t>(count));
    std::iota(values.begin(), values.end(), first);
    return values;
}

TEST(LevelMapDataTest, SetSizeCutsAndPads) {
    LevelMapData map;
    // Cell y of column x holds x * 100 + y, so each value tells where it came from.
    for (int x = 0; x < 12; ++x) map.Map.emplace_back(Iota(12, x * 100));
    map.Size = {10, 10};
    map.SetSize();
    ASSERT_EQ(map.Map.size(), 10u);
    for (int x = 0; x < 10; ++x) EXPECT_EQ(map[x].list, Iota(10, x * 100));

    // Grows the map that was just cut. The cut is final: cell 10 of column 0 held 10 before and
    // now comes back as 0.
    map.Size = {11, 12};
    map.SetSize();
    ASSERT_EQ(map.Map.size(), 11u);
    EXPECT_EQ(map[0][9], 9);
    EXPECT_EQ(map[0][10], 0);
    EXPECT_EQ(map[10].list, std::vector<int>(12, 0));
}

TEST(LevelMapDataTest, RefreshSizeTakesWidestColumnAndPads) {
    LevelMapData map;
    map.Map = {IntSerializableList{1, 2, 3}, IntSerializableList{1, 2, 3, 4, 5},
               IntSerializableList{7, 7, 7, 7}};
    map.RefreshSize();
    // x is the number of columns and y the length of the longest one.
    EXPECT_EQ(map.Size, (engine::Vector2Int{3, 5}));
    EXPECT_EQ(map[0].list, (std::vector<int>{1, 2, 3, 0, 0}));
    EXPECT_EQ(map[1].list, (std::vector<int>{1, 2, 3, 4, 5}));
    EXPECT_EQ(map[2].list, (std::vector<int>{7, 7, 7, 7, 0}));

    map.Map.clear();
    map.RefreshSize();
    EXPECT_EQ(map.Size, (engine::Vector2Int{0, 0}));
}

TEST(LevelMapDataTest, RandomChangePermutesWithinEachColumn) {
    engine::Random::Seed(7);
    LevelMap asset;
    asset.Data.Map = {IntSerializableList(Iota(10, 0)), IntSerializableList{4, 4, 1, 1, 1, 0}};
    const LevelMapData before = asset.Data;
    bool moved = false;
    for (int round = 0; round < 5; ++round) {
        asset.RandomChange();
        for (int x = 0; x < 2; ++x) {
            std::vector<int> now = asset[x].list;
            std::vector<int> was = before[x].list;
            // One shuffle may happen to leave a column as it was, so a change in any round is
            // enough.
            moved = moved || now != was;
            // Sorted copies are equal only if each value occurs as often as before, which matters
            // for the column with repeated cells.
            std::sort(now.begin(), now.end());
            std::sort(was.begin(), was.end());
            EXPECT_EQ(now, was);
        }
    }
    EXPECT_TRUE(moved);
}

TEST(LevelMapDataTest, IndexOutsideTheColumnsThrows) {
    LevelMapData map;
    map.Size = {2, 2};
    map.SetSize();
    // Valid indexes are 0 and 1 here. Both the column and the cell inside it are checked, so a bad
    // index throws instead of reading past the end.
    EXPECT_THROW(map[2], std::out_of_range);
    EXPECT_THROW(map[-1], std::out_of_range);
    EXPECT_THROW(map[0][2], std::out_of_range);
}

}  // namespace
}  // namespace zorvek
