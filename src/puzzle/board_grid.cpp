#include "puzzle/board_grid.h"

#include <algorithm>
#include <array>
#include <limits>

namespace zorvek {
namespace {

// Neighbour order of the group search: up, down, left, right.
constexpr std::array<engine::Vector2Int, 4> kNeighbours{{{0, 1}, {0, -1}, {-1, 0}, {1, 0}}};

// Type grid value of an empty cell; any other int is a block type.
constexpr int kEmptyType = std::numeric_limits<int>::min();

}  // namespace

void BoardGrid::Reset(const LevelMapData& map) {
    m_Size = map.Size;
    const int columns = std::max(m_Size.x, 0);
    const int rows = std::max(m_Size.y, 0);
    const std::size_t count = static_cast<std::size_t>(columns) * static_cast<std::size_t>(rows);
    // Resizing keeps the capacity of earlier boards.
    m_CurrentMap.resize(static_cast<std::size_t>(columns));
    m_Blocks.resize(count);
    m_Seen.assign(count, 0);
    m_Stamp = 0;
    m_Queue.reserve(count);
    m_CellType.resize(count);
    m_Parent.resize(count);
    m_Count.resize(count);
    for (int x = 0; x < columns; ++x) {
        std::vector<int>& column = m_CurrentMap[static_cast<std::size_t>(x)];
        column.resize(static_cast<std::size_t>(rows));
        const IntSerializableList& types = map[x];
        for (int y = 0; y < rows; ++y) {
            const int id = x * rows + y;
            column[static_cast<std::size_t>(y)] = id;
            m_CellType[static_cast<std::size_t>(id)] = types[y];
            m_Blocks[static_cast<std::size_t>(id)] =
                Block{id, types[y], BlockState::Stable, GetOriginPos(id)};
        }
    }
}

int BoardGrid::Cell(int x, int y) const {
    if (x < 0 || y < 0 || x >= m_Size.x || y >= m_Size.y) {
        return -1;
    }
    return m_CurrentMap[static_cast<std::size_t>(x)][static_cast<std::size_t>(y)];
}

const BoardGrid::Block* BoardGrid::GetBlock(int x, int y) const {
    const int id = Cell(x, y);
    return id < 0 ? nullptr : &m_Blocks[static_cast<std::size_t>(id)];
}

void BoardGrid::GetNearBlock(engine::Vector2Int pos, std::vector<int>& checkList) {
    const Block* start = GetBlock(pos);
    if (start == nullptr) {
        return;
    }
    const int type = start->TypeId;
    if (++m_Stamp == 0) {
        std::fill(m_Seen.begin(), m_Seen.end(), 0);
        m_Stamp = 1;
    }
    // Ids already in the list count as met, as the walk checks the list itself.
    for (const int id : checkList) {
        if (id >= 0 && static_cast<std::size_t>(id) < m_Seen.size()) {
            Mark(id);
        }
    }
    m_Queue.clear();
    m_Queue.push_back(start->Id);
    Mark(start->Id);
    for (std::size_t head = 0; head < m_Queue.size(); ++head) {
        const Block& block = m_Blocks[static_cast<std::size_t>(m_Queue[head])];
        if (block.TypeId != type) {
            continue;  // rejected: stays marked so it is not queued again
        }
        checkList.push_back(block.Id);
        for (const engine::Vector2Int step : kNeighbours) {
            const Block* next = GetBlock(block.TargetPos.x + step.x, block.TargetPos.y + step.y);
            if (next != nullptr && !IsMarked(next->Id)) {
                Mark(next->Id);
                m_Queue.push_back(next->Id);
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
    const int columns = m_Size.x;
    const int rows = m_Size.y;
    const int* type = m_CellType.data();
    for (int x = 0; x < columns; ++x) {
        for (int y = 0; y < rows; ++y) {
            const int cell = x * rows + y;
            const int own = type[cell];
            if (own == kEmptyType) {
                break;
            }
            const bool above = y + 1 < rows && type[cell + 1] == own;
            const bool beside = x + 1 < columns && type[cell + rows] == own;
            if ((above || beside) && !visit(engine::Vector2Int{x, y})) {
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
    const int rows = std::max(m_Size.y, 0);
    int* parent = m_Parent.data();
    int* count = m_Count.data();
    const int* cellType = m_CellType.data();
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
    // One pass over the filled cells, joining each to its lower and left neighbours (already seen).
    for (int x = 0; Cell(x, 0) >= 0; ++x) {
        for (int y = 0; y < rows && cellType[x * rows + y] != kEmptyType; ++y) {
            const int cell = x * rows + y;
            parent[cell] = cell;
            count[cell] = 1;
            if (y > 0 && cellType[cell - 1] == cellType[cell]) join(cell - 1, cell);
            if (x > 0 && cellType[cell - rows] == cellType[cell]) join(cell - rows, cell);
        }
    }
    for (int x = 0; Cell(x, 0) >= 0; ++x) {
        for (int y = 0; Cell(x, y) >= 0; ++y) {
            const int cell = x * rows + y;
            if (parent[cell] == cell && count[cell] >= 2) {
                out.push_back({{x, y}, count[cell]});
            }
        }
    }
}

void BoardGrid::CollectBoardBlocks(std::vector<int>& out) const {
    for (int x = 0; Cell(x, 0) >= 0; ++x) {
        for (int y = 0; Cell(x, y) >= 0; ++y) {
            out.push_back(Cell(x, y));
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
            const int id = Cell(x, y);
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
        if (Cell(x, 0) < 0) {
            continue;
        }
        if (write < x) {
            for (int y = 0; Cell(x, y) >= 0; ++y) {
                const int id = Cell(x, y);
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
    m_CurrentMap[static_cast<std::size_t>(pos.x)][static_cast<std::size_t>(pos.y)] = id;
    m_CellType[static_cast<std::size_t>(pos.x * m_Size.y + pos.y)] =
        id < 0 ? kEmptyType : m_Blocks[static_cast<std::size_t>(id)].TypeId;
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
