// UIVertical: a recycling grid that scrolls down, columnCount items to a row, rowCount rows in view.
#pragma once

#include "ui/recycling_grid.h"

namespace zorvek {

class UIVertical : public RecyclingGrid {
  public:
    UIVertical() : RecyclingGrid(Axis::Vertical) {}
};

}  // namespace zorvek
