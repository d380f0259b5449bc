// The board's pure rule core: block-id grid, group search, falling, column closing, dead-board test.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "engine/math_types.h"
#include "puzzle/block_state.h"
#include "puzzle/level_map_data.h"

namespace zorvek {

// Plain state, no clocks or views: the battle screen drives these steps one by one between its
// waits, the simulator runs them back to back. Work lists are members or the caller's, so after the
// first board nothing allocates. The cells are kept in flat grids with a border of empty cells
// around the board, so the walks read neighbours without bounds checks.
class BoardGrid {
  public:
    struct Block {
        int Id = 0;
        int TypeId = 0;
        BlockState State = BlockState::Disable;
        engine::Vector2Int TargetPos{};  // the cell the block occupies or is moving to
    };

    // A removable group seen as a whole: its first cell in column order and its block count.
    struct Group {
        engine::Vector2Int Cell{};
        int Size = 0;
    };

    // Builds the board from a layout: block id = x × Size.y + y, every block Stable in its cell.
    // The layout's columns must hold Size.y cells each (std::out_of_range otherwise).
    void Reset(const LevelMapData& map);

    engine::Vector2Int Size() const { return m_Size; }
    // CurrentMap[x][y]: id of the block in column x, row y, or -1 (a copy, for traces and checks).
    std::vector<std::vector<int>> CurrentMap() const;
    // Block id at the cell, -1 when empty or outside the board.
    int Cell(int x, int y) const;
    std::span<const Block> Blocks() const { return m_Blocks; }
    const Block& GetBlockById(int id) const { return m_Blocks[static_cast<std::size_t>(id)]; }

    engine::Vector2Int GetOriginPos(int id) const { return {id / m_Size.y, id % m_Size.y}; }
    // The block at a cell, or none outside the board and on empty cells.
    const Block* GetBlock(int x, int y) const;
    const Block* GetBlock(engine::Vector2Int pos) const { return GetBlock(pos.x, pos.y); }

    // Appends the 4-connected group of same-type blocks at `pos` (nothing on an empty cell) and
    // sorts the whole list by cell: column from the left, then row from the bottom.
    void GetNearBlock(engine::Vector2Int pos, std::vector<int>& checkList);
    // True when no block has a same-type neighbour above or to its right.
    bool CheckGameOver() const;

    // Empties the block's cell and disables it.
    void RemoveBlock(int id);
    // Lets columns minX..maxX fall toward row 0; appends each block that moves (in walk order,
    // Moving, new TargetPos.y) to `moving`.
    void CompactColumns(int minX, int maxX, std::vector<int>& moving);
    // Shifts the non-empty columns from minX on to the left over empty ones; appends each block that
    // moves (column by column, bottom-up, Moving, new TargetPos.x) to `moving`.
    void CloseColumns(int minX, std::vector<int>& moving);
    // A moving block has reached its TargetPos.
    void Land(int id);

    // Ids of the blocks on the board: columns from the left while the bottom cell is filled, rows
    // bottom-up while filled. Used by the bonus roll and the end-of-board clearing. Appends.
    void CollectBoardBlocks(std::vector<int>& out) const;
    // Cells with a same-type partner above, or else to the right, in column order. Appends.
    void CollectHintCandidates(std::vector<engine::Vector2Int>& out) const;
    // Every group of 2 or more, ordered by first cell, in one pass over the board (for players that
    // weigh all their moves). Appends.
    void CollectGroups(std::vector<Group>& out);

    // A whole tap without the waits: group search at `pos` into `group` (cleared first); for 2 or
    // more blocks removal, falling, column closing and landing. Returns the points gained.
    std::int64_t Tap(engine::Vector2Int pos, std::vector<int>& group, std::vector<int>& moving);

    // Points of a group of n blocks.
    static std::int64_t GroupScore(int n) { return 5 * static_cast<std::int64_t>(n) * n; }
    // Value of the pop-up of the group's i-th removed block; the pop-ups add up to GroupScore.
    static int PopUpScore(int i) { return 10 * i + 5; }

  private:
    // Visits, in column order, every cell that has a partner above or to the right, until `visit`
    // returns false.
    template <typename Visit>
    void VisitCellsWithPartner(Visit&& visit) const;
    // Index of a board cell in the bordered grids.
    std::size_t At(int x, int y) const { return static_cast<std::size_t>((x + 1) * m_Stride + y + 1); }
    engine::Vector2Int CellOf(std::size_t index) const {
        const int i = static_cast<int>(index);
        return {i / m_Stride - 1, i % m_Stride - 1};
    }
    // Every cell write goes here, so the type grid never lags behind the id grid.
    void SetCell(engine::Vector2Int pos, int id);

    engine::Vector2Int m_Size{};
    // Cells per column in the bordered grids: the rows and a border cell below and above.
    int m_Stride = 2;
    // Block id per cell, -1 when empty, in column order with a border of empty cells all round.
    std::vector<int> m_Cells;
    // Type id per cell in the same order, kEmptyType when empty: the pair tests read only this.
    // The group search lets the cells it met read as empty until it returns.
    std::vector<int> m_CellType;
    std::vector<Block> m_Blocks;
    // CollectGroups: union-find over cell indices, each set rooted at its first cell in column order.
    std::vector<int> m_Parent;
    std::vector<int> m_Count;
};

}  // namespace zorvek
