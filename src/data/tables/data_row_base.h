// Base of every data row of the game: the id, and the stream form that no row type supports.
#pragma once

#include "data/tables/data_field_visitor.h"
#include "framework/data_table/i_data_row.h"

namespace zorvek {

class DataRowBase : public framework::IDataRow {
  public:
    int Id() const override { return m_Id; }

    using framework::IDataRow::ParseDataRow;
    // Logs that the stream form is not implemented and fails.
    bool ParseDataRow(const framework::StreamSegment& segment) override;

    // Kept for rows that build derived properties after parsing; none of the game's rows do.
    void GeneratePropertyArray() {}

    // Hands every field after the id to the visitor, in column order.
    virtual void VisitFields(DataFieldVisitor& visitor) const = 0;

  protected:
    int m_Id = 0;
};

}  // namespace zorvek
