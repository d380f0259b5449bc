#include "puzzle/level_map_data.h"

#include <algorithm>

#include "engine/random.h"

namespace zorvek {

// A negative index wraps to a huge one, which at() rejects as well.
IntSerializableList& LevelMapData::operator[](int x) {
    return Map.at(static_cast<std::size_t>(x));
}

const IntSerializableList& LevelMapData::operator[](int x) const {
    return Map.at(static_cast<std::size_t>(x));
}

void LevelMapData::SetSize() {
    // A negative size means an empty board rather than an invalid resize.
    const std::size_t columns = static_cast<std::size_t>(std::max(Size.x, 0));
    const std::size_t rows = static_cast<std::size_t>(std::max(Size.y, 0));
    for (std::size_t i = 0; i < std::min(Map.size(), columns); ++i) {
        Map[i].list.resize(rows, 0);
    }
    Map.resize(columns, IntSerializableList(std::vector<int>(rows, 0)));
}

void LevelMapData::RefreshSize() {
    Size.x = static_cast<int>(Map.size());
    Size.y = 0;
    for (const IntSerializableList& column : Map) {
        Size.y = std::max(Size.y, column.Count());
    }
    SetSize();
}

void LevelMapData::RandomChange() {
    std::vector<int> work;
    for (IntSerializableList& column : Map) {
        work = column.list;
        for (int& cell : column.list) {
            const int r = engine::Random::Range(0, static_cast<int>(work.size()));
            cell = work[static_cast<std::size_t>(r)];
            work.erase(work.begin() + r);
        }
    }
}

}  // namespace zorvek
