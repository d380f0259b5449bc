// zorvek-tables check of a trigger table beyond its cells: every action and every condition must work.
#pragma once

#include <iosfwd>
#include <string_view>

#include "framework/data_table/data_row_type.h"
#include "framework/data_table/data_table_base.h"

namespace zorvek {

class TriggerTableCheck {
  public:
    TriggerTableCheck() = delete;

    // Stands in for the row type Zorvek.GMTriggerInfo when a table is loaded for checking: the
    // same rows, which also know where in the text they were read from.
    static const framework::DataRowType& RowType();

    // For every row of a table loaded with RowType() whose action can not be made as the game
    // makes it (the name names no registered action class) or whose condition does not parse,
    // writes "FILE:LINE: problem" to err, LINE being the text line or the binary record. `text` is
    // what a text table was read from. True when no row has a problem.
    static bool Check(const framework::DataTableBase& table, std::string_view text, std::string_view file,
                      std::ostream& err);
};

}  // namespace zorvek
