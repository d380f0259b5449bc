// Test helper: the board's rules written again, plainly, to check the game against: the group at a
// cell and the board after a tap, on block types by column (bottom-up, -1 for an empty cell).
#pragma once

#include <algorithm>
#include <cstddef>
#include <utility>
#include <vector>

#include "puzzle/battle_layer.h"

namespace zorvek::test {

class BoardModel {
  public:
    using Cell = std::pair<int, int>;
    using Types = std::vector<std::vector<int>>;

    explicit BoardModel(Types types) : m_Types(std::move(types)) {}
    // The types on the open battle screen's board.
    static BoardModel Of(const BattleLayer& battle) {
        Types types;
        for (const std::vector<int>& column : battle.CurrentMap()) {
            std::vector<int>& typed = types.emplace_back();
            for (const int id : column) typed.push_back(id < 0 ? -1 : battle.Grid().GetBlockById(id).TypeId);
        }
        return BoardModel(std::move(types));
    }

    // The cells of blocks of the open battle screen, in the order of their ids.
    static std::vector<Cell> CellsOf(const BattleLayer& battle, const std::vector<int>& ids) {
        std::vector<Cell> cells;
        for (const int id : ids) {
            const engine::Vector2Int at = battle.Grid().GetBlockById(id).TargetPos;
            cells.emplace_back(at.x, at.y);
        }
        return cells;
    }

    const Types& TypesByColumn() const { return m_Types; }
    int At(int x, int y) const {
        const bool inside = x >= 0 && y >= 0 && x < static_cast<int>(m_Types.size()) &&
                            y < static_cast<int>(m_Types[static_cast<std::size_t>(x)].size());
        return inside ? m_Types[static_cast<std::size_t>(x)][static_cast<std::size_t>(y)] : -1;
    }

    // The same-type cells joined to (x, y) up, down, left and right, sorted by column then row.
    std::vector<Cell> Group(int x, int y) const {
        const int type = At(x, y);
        if (type < 0) return {};
        std::vector<Cell> found{{x, y}};
        for (std::size_t i = 0; i < found.size(); ++i) {
            const auto [cx, cy] = found[i];
            for (const Cell& next :
                 {Cell{cx + 1, cy}, Cell{cx - 1, cy}, Cell{cx, cy + 1}, Cell{cx, cy - 1}}) {
                if (At(next.first, next.second) == type &&
                    std::find(found.begin(), found.end(), next) == found.end())
                    found.push_back(next);
            }
        }
        std::sort(found.begin(), found.end());
        return found;
    }
    // The first cell, in column order, of a group of two or more.
    Cell FirstGroupCell() const {
        for (int x = 0; x < static_cast<int>(m_Types.size()); ++x) {
            for (int y = 0; At(x, y) >= 0; ++y) {
                if (Group(x, y).size() >= 2) return {x, y};
            }
        }
        return {-1, -1};
    }
    // The group at (x, y) goes when it has two or more blocks; the rest fall, and emptied columns
    // close up from the right.
    BoardModel Tap(int x, int y) const {
        const std::vector<Cell> group = Group(x, y);
        if (group.size() < 2) return *this;
        const std::size_t height = m_Types.empty() ? 0 : m_Types.front().size();
        Types after;
        for (int cx = 0; cx < static_cast<int>(m_Types.size()); ++cx) {
            std::vector<int> kept;
            for (int cy = 0; cy < static_cast<int>(height); ++cy) {
                const bool taken = std::find(group.begin(), group.end(), Cell{cx, cy}) != group.end();
                if (At(cx, cy) >= 0 && !taken) kept.push_back(At(cx, cy));
            }
            if (kept.empty()) continue;
            kept.resize(height, -1);
            after.push_back(std::move(kept));
        }
        after.resize(m_Types.size(), std::vector<int>(height, -1));
        return BoardModel(std::move(after));
    }

  private:
    Types m_Types;
};

}  // namespace zorvek::test
