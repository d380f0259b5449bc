#include "puzzle/board_grid.h"

#include <algorithm>
#include <limits>

namespace zorvek {
namespace {

// Type grid value of an empty cell; any other int is a block type.
constexpr int kEmptyType = std::numeric_limits<int>::min();

}  // namespace

void BoardGrid::Reset(const LevelMapData& map) {
    m_Size = map.Size;
    const int columns = std::max(m_Size.x, 0);
    const int rows = std::max(m_Size.y, 0);
    const std::size_t count = static_cast<std::size_t>(columns) * static_cast<std::size_t>(rows);
    m_Stride = rows + 2;
    const std::size_t bordered = static_cast<std::size_t>(columns + 2) * static_cast<std::size_t>(m_Stride);
    // Assigning keeps the capacity of earlier boards.
    m_Cells.assign(bordered, -1);
    m_CellType.assign(bordered, kEmptyType);
    m_Blocks.resize(count);
    m_Parent.resize(bordered);
    m_Count.resize(bordered);
    for (int x = 0; x < columns; ++x) {
        const IntSerializableList& types = map[x];
        for (int y = 0; y < rows; ++y) {
            const int id = x * rows + y;
            const int type = types[y];
            m_Cells[At(x, y)] = id;
            m_CellType[At(x, y)] = type;
            m_Blocks[static_cast<std::size_t>(id)] = Block{id, type, BlockState::Stable, GetOriginPos(id)};
        }
    }
}

std::vector<std::vector<int>> BoardGrid::CurrentMap() const {
    std::vector<std::vector<int>> map(static_cast<std::size_t>(std::max(m_Size.x, 0)));
    for (int x = 0; x < m_Size.x; ++x) {
        const auto first = m_Cells.begin() + static_cast<std::ptrdiff_t>(At(x, 0));
        map[static_cast<std::size_t>(x)].assign(first, first + m_Size.y);
    }
    return map;
}

int BoardGrid::Cell(int x, int y) const {
    if (x < 0 || y < 0 || x >= m_Size.x || y >= m_Size.y) {
        return -1;
    }
    return m_Cells[At(x, y)];
}

const BoardGrid::Block* BoardGrid::GetBlock(int x, int y) const {
    const int id = Cell(x, y);
    return id < 0 ? nullptr : &m_Blocks[static_cast<std::size_t>(id)];
}

void BoardGrid::GetNearBlock(engine::Vector2Int pos, std::vector<int>& checkList) {
    if (Cell(pos.x, pos.y) < 0) {
        return;
    }
    int* types = m_CellType.data();
    const std::size_t first = checkList.size();
    // Blocks already in the list count as met: the walk does not pass through them. Met cells read
    // as empty while the walk runs, so it needs no marks of its own; their types come back after.
    for (std::size_t i = 0; i < first; ++i) {
        const int id = checkList[i];
        if (id < 0 || static_cast<std::size_t>(id) >= m_Blocks.size()) {
            continue;
        }
        const engine::Vector2Int at = m_Blocks[static_cast<std::size_t>(id)].TargetPos;
        if (Cell(at.x, at.y) == id) {
            types[At(at.x, at.y)] = kEmptyType;
        }
    }
    const int start = static_cast<int>(At(pos.x, pos.y));
    const int type = types[start];
    const int steps[4] = {1, -1, -m_Stride, m_Stride};
    // A lone block (two in five on a five-colour board) needs no walk and no sort. The border cells
    // are empty, so neighbours need no bounds checks.
    if (first == 0 && types[start + steps[0]] != type && types[start + steps[1]] != type &&
        types[start + steps[2]] != type && types[start + steps[3]] != type) {
        checkList.push_back(m_Cells[static_cast<std::size_t>(start)]);
        return;
    }
    // The list itself is the queue of found cells.
    checkList.push_back(start);
    types[start] = kEmptyType;
    for (std::size_t head = first; head < checkList.size(); ++head) {
        const int cell = checkList[head];
        for (const int step : steps) {
            const int next = cell + step;
            if (types[next] == type) {
                types[next] = kEmptyType;
                checkList.push_back(next);
            }
        }
    }
    // Cell indices run in column order, so sorting them sorts the group; then they become ids.
    const auto groupBegin = checkList.begin() + static_cast<std::ptrdiff_t>(first);
    std::sort(groupBegin, checkList.end());
    for (auto it = groupBegin; it != checkList.end(); ++it) {
        types[*it] = type;
        *it = m_Cells[static_cast<std::size_t>(*it)];
    }
    if (first == 0) {
        return;
    }
    for (std::size_t i = 0; i < first; ++i) {
        const int id = checkList[i];
        if (id >= 0 && static_cast<std::size_t>(id) < m_Blocks.size()) {
            const engine::Vector2Int at = m_Blocks[static_cast<std::size_t>(id)].TargetPos;
            if (Cell(at.x, at.y) == id) {
                types[At(at.x, at.y)] = m_Blocks[static_cast<std::size_t>(id)].TypeId;
            }
        }
    }
    std::sort(checkList.begin(), checkList.end(), [this](int a, int b) {
        const engine::Vector2Int pa = m_Blocks[static_cast<std::size_t>(a)].TargetPos;
        const engine::Vector2Int pb = m_Blocks[static_cast<std::size_t>(b)].TargetPos;
        return pa.x < pb.x || (pa.x == pb.x && pa.y < pb.y);
    });
}

template <typename Visit>
void BoardGrid::VisitCellsWithPartner(Visit&& visit) const {
    const int* type = m_CellType.data();
    for (int x = 0; x < m_Size.x; ++x) {
        // The border above the column and the one right of the last column are empty: no partner.
        for (std::size_t cell = At(x, 0); type[cell] != kEmptyType; ++cell) {
            const int own = type[cell];
            if ((type[cell + 1] == own || type[cell + static_cast<std::size_t>(m_Stride)] == own) &&
                !visit(CellOf(cell))) {
                return;
            }
        }
    }
}

bool BoardGrid::CheckGameOver() const {
    bool found = false;
    VisitCellsWithPartner([&found](engine::Vector2Int) {
        found = true;
        return false;
    });
    return !found;
}

void BoardGrid::CollectHintCandidates(std::vector<engine::Vector2Int>& out) const {
    VisitCellsWithPartner([&out](engine::Vector2Int pos) {
        out.push_back(pos);
        return true;
    });
}

void BoardGrid::CollectGroups(std::vector<Group>& out) {
    int* parent = m_Parent.data();
    int* count = m_Count.data();
    const int* type = m_CellType.data();
    const int stride = m_Stride;
    const auto find = [parent](int cell) {
        while (parent[cell] != cell) {
            parent[cell] = parent[parent[cell]];
            cell = parent[cell];
        }
        return cell;
    };
    // The smaller root wins, so every set stays rooted at its first cell in column order.
    const auto join = [parent, count, &find](int a, int b) {
        const int rootA = find(a);
        const int rootB = find(b);
        if (rootA != rootB) {
            parent[std::max(rootA, rootB)] = std::min(rootA, rootB);
            count[std::min(rootA, rootB)] += count[std::max(rootA, rootB)];
        }
    };
    // One pass over the filled cells (a column ends at its first empty cell, the board at its first
    // empty column), joining each to its lower and left neighbours, already seen. The border below
    // and left of the board is empty, so those neighbours never match.
    const int columnEnd = static_cast<int>(At(m_Size.x, 0));
    for (int column = static_cast<int>(At(0, 0)); column < columnEnd && type[column] != kEmptyType;
         column += stride) {
        for (int cell = column; type[cell] != kEmptyType; ++cell) {
            parent[cell] = cell;
            count[cell] = 1;
            if (type[cell - 1] == type[cell]) join(cell - 1, cell);
            if (type[cell - stride] == type[cell]) join(cell - stride, cell);
        }
    }
    for (int column = static_cast<int>(At(0, 0)); column < columnEnd && type[column] != kEmptyType;
         column += stride) {
        for (int cell = column; type[cell] != kEmptyType; ++cell) {
            if (parent[cell] == cell && count[cell] >= 2) {
                out.push_back({CellOf(static_cast<std::size_t>(cell)), count[cell]});
            }
        }
    }
}

void BoardGrid::CollectBoardBlocks(std::vector<int>& out) const {
    for (int x = 0; x < m_Size.x && m_Cells[At(x, 0)] >= 0; ++x) {
        for (std::size_t cell = At(x, 0); m_Cells[cell] >= 0; ++cell) {
            out.push_back(m_Cells[cell]);
        }
    }
}

void BoardGrid::RemoveBlock(int id) {
    Block& block = m_Blocks[static_cast<std::size_t>(id)];
    SetCell(block.TargetPos, -1);
    block.State = BlockState::Disable;
}

void BoardGrid::CompactColumns(int minX, int maxX, std::vector<int>& moving) {
    for (int x = std::max(minX, 0); x <= std::min(maxX, m_Size.x - 1); ++x) {
        int write = 0;
        for (int y = 0; y < m_Size.y; ++y) {
            const int id = m_Cells[At(x, y)];
            if (id < 0) {
                continue;
            }
            if (write < y) {
                SetCell({x, write}, id);
                SetCell({x, y}, -1);
                Block& block = m_Blocks[static_cast<std::size_t>(id)];
                block.TargetPos.y = write;
                block.State = BlockState::Moving;
                moving.push_back(id);
            }
            ++write;
        }
    }
}

void BoardGrid::CloseColumns(int minX, std::vector<int>& moving) {
    int write = std::max(minX, 0);
    for (int x = write; x < m_Size.x; ++x) {
        if (m_Cells[At(x, 0)] < 0) {
            continue;
        }
        if (write < x) {
            for (int y = 0; m_Cells[At(x, y)] >= 0; ++y) {
                const int id = m_Cells[At(x, y)];
                SetCell({write, y}, id);
                SetCell({x, y}, -1);
                Block& block = m_Blocks[static_cast<std::size_t>(id)];
                block.TargetPos.x = write;
                block.State = BlockState::Moving;
                moving.push_back(id);
            }
        }
        ++write;
    }
}

void BoardGrid::SetCell(engine::Vector2Int pos, int id) {
    const std::size_t cell = At(pos.x, pos.y);
    m_Cells[cell] = id;
    m_CellType[cell] = id < 0 ? kEmptyType : m_Blocks[static_cast<std::size_t>(id)].TypeId;
}

void BoardGrid::Land(int id) {
    m_Blocks[static_cast<std::size_t>(id)].State = BlockState::Stable;
}

std::int64_t BoardGrid::Tap(engine::Vector2Int pos, std::vector<int>& group, std::vector<int>& moving) {
    group.clear();
    GetNearBlock(pos, group);
    if (group.size() < 2) {
        return 0;
    }
    for (const int id : group) {
        RemoveBlock(id);
    }
    const int minX = GetBlockById(group.front()).TargetPos.x;
    const int maxX = GetBlockById(group.back()).TargetPos.x;
    const auto landAll = [this, &moving] {
        for (const int id : moving) {
            Land(id);
        }
        moving.clear();
    };
    moving.clear();
    CompactColumns(minX, maxX, moving);
    landAll();
    CloseColumns(minX, moving);
    landAll();
    return GroupScore(static_cast<int>(group.size()));
}

}  // namespace zorvek
