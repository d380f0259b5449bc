// What the data-table module asks of a row: its id and parsing from each asset form.
#pragma once

#include "framework/data_table/data_segment.h"

namespace framework {

class IDataRow {
  public:
    virtual ~IDataRow() = default;

    virtual int Id() const = 0;

    // Each returns false, or throws, when the row cannot be read; either fails the whole table.
    virtual bool ParseDataRow(const TextSegment& segment) = 0;
    virtual bool ParseDataRow(const ByteSegment& segment) = 0;
    virtual bool ParseDataRow(const StreamSegment& segment) = 0;
};

}  // namespace framework
