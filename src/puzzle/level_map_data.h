// A level layout: columns of block type ids, the board size and the cumulative target score.
#pragma once

#include <cstdint>
#include <vector>

#include "core/serializable_list.h"
#include "engine/math_types.h"

namespace zorvek {

// Column x counts from the left, cell y of a column from the bottom.
class LevelMapData {
  public:
    // Column x; out-of-range indices throw std::out_of_range.
    IntSerializableList& operator[](int x);
    const IntSerializableList& operator[](int x) const;

    // Makes Map exactly Size.x columns of Size.y cells: cuts longer ones, pads with 0.
    void SetSize();
    // Size from the columns present (widest column for y), then SetSize.
    void RefreshSize();
    // Shuffles each column's values among that column's own cells.
    void RandomChange();

    friend bool operator==(const LevelMapData&, const LevelMapData&) = default;

    std::vector<IntSerializableList> Map;
    std::int64_t TargetScore = 0;
    engine::Vector2Int Size{};
};

}  // namespace zorvek
