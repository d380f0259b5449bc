// UIHorizontal: a recycling grid that scrolls right, rowCount items to a column, columnCount columns in view.
#pragma once

#include "ui/recycling_grid.h"

namespace zorvek {

class UIHorizontal : public RecyclingGrid {
  public:
    UIHorizontal() : RecyclingGrid(Axis::Horizontal) {}
};

}  // namespace zorvek
