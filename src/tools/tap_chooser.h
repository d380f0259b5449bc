// The simulated player's choice of tap on a board, for each strategy.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/math_types.h"
#include "puzzle/board_grid.h"
#include "tools/sim_strategy.h"

namespace zorvek {

// The work lists are kept from call to call, so after the first board nothing allocates.
class TapChooser {
  public:
    // The cell the strategy taps on `board`; false when no removable group is left. Random and
    // HumanLike draw from engine::Random; `board` itself is not changed.
    bool Choose(const SimStrategy& strategy, BoardGrid& board, engine::Vector2Int& tap);

    // The most points `depth` taps (fewer where the board ends first) can gain from `board`, and
    // in `firstTap` the first tap of the best line (the first found, in column order, on a tie).
    // 0 when the board has no move.
    std::int64_t BestTotal(BoardGrid& board, int depth, engine::Vector2Int& firstTap);

  private:
    // BestTotal from `board`, the board of search step `step`; `firstTap` only at the root.
    std::int64_t Search(BoardGrid& board, std::size_t step, int depth, engine::Vector2Int* firstTap);

    std::vector<BoardGrid::Group> m_Groups;
    // Per search step: the groups of that step's board, and the board after tapping one of them.
    std::vector<std::vector<BoardGrid::Group>> m_StepGroups;
    std::vector<BoardGrid> m_StepBoards;
    std::vector<int> m_Group;
    std::vector<int> m_Moving;
};

}  // namespace zorvek
