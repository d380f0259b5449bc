// Generic text and binary parsing and field visiting for a row type that lists its fields in Fields().
#pragma once

#include <cstddef>
#include <tuple>

#include "data/tables/binary_row_reader.h"
#include "data/tables/data_field_traits.h"
#include "data/tables/data_row_base.h"
#include "data/tables/data_row_field.h"
#include "data/tables/text_row_reader.h"

namespace zorvek {

// Row derives from DataRow<Row> and declares `static constexpr auto Fields()` returning a tuple of
// DataRowField in column order.
template <typename Row>
class DataRow : public DataRowBase {
  public:
    using DataRowBase::ParseDataRow;

    // Column 0 and column 2 are ignored, column 1 is the id, the fields follow from column 3.
    bool ParseDataRow(const framework::TextSegment& segment) override {
        constexpr std::size_t columnCount = 3 + std::tuple_size_v<decltype(Row::Fields())>;
        TextRowReader columns(segment.source.substr(segment.offset, segment.length), columnCount);
        columns.Skip();
        columns.Read("Id", m_Id);
        columns.Skip();
        std::apply([&](const auto&... field) { (columns.Read(field.name, Self().*field.member), ...); },
                   Row::Fields());
        return true;
    }

    // The id, then the fields in column order.
    bool ParseDataRow(const framework::ByteSegment& segment) override {
        BinaryRowReader reader(segment.source.subspan(segment.offset, segment.length));
        m_Id = reader.ReadInt32();
        std::apply(
            [&](const auto&... field) {
                (DataFieldTraits<std::remove_cvref_t<decltype(Self().*field.member)>>::FromBinary(
                     reader, Self().*field.member),
                 ...);
            },
            Row::Fields());
        return true;
    }

    void VisitFields(DataFieldVisitor& visitor) const override {
        std::apply([&](const auto&... field) { (visitor.Visit(field.name, Self().*field.member), ...); },
                   Row::Fields());
    }

  private:
    Row& Self() { return static_cast<Row&>(*this); }
    const Row& Self() const { return static_cast<const Row&>(*this); }
};

}  // namespace zorvek
