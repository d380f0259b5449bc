/*
 * Appends table rows as bytes to the caller's string, low byte first whatever the machine's byte
 * order. WriteDataRow reserves the length, writes the id, lets the row pass its fields through
 * FieldWriter and then fills in the length.
 */
#include "data/tables/binary_row_writer.h"

#include <cstring>

#include "data/tables/data_field_visitor.h"
#include "data/tables/data_row_base.h"

namespace zorvek {

namespace {

// Drops the field names: the binary form knows a field only by its position, so rows must be read
// in the order they are visited.
class FieldWriter final : public DataFieldVisitor {
  public:
    explicit FieldWriter(BinaryRowWriter& writer) : m_Writer(writer) {}
    void Visit(std::string_view, int value) override { m_Writer.WriteInt32(value); }
    void Visit(std::string_view, float value) override { m_Writer.WriteFloat(value); }
    void Visit(std::string_view, bool value) override { m_Writer.WriteBool(value); }
    void Visit(std::string_view, const std::string& value) override { m_Writer.WriteString(value); }
    void Visit(std::string_view, const IntList& list) override { m_Writer.WriteString(list.StoredText()); }

  private:
    BinaryRowWriter& m_Writer;
};

}  // namespace

void BinaryRowWriter::WriteUInt32(std::uint32_t value) {
    for (int shift = 0; shift < 32; shift += 8) m_Out += static_cast<char>((value >> shift) & 0xFF);
}

void BinaryRowWriter::WriteInt32(std::int32_t value) {
    WriteUInt32(static_cast<std::uint32_t>(value));
}

void BinaryRowWriter::WriteFloat(float value) {
    std::uint32_t bits = 0;
    std::memcpy(&bits, &value, sizeof bits);
    WriteUInt32(bits);
}

void BinaryRowWriter::WriteBool(bool value) {
    m_Out += static_cast<char>(value ? 1 : 0);
}

void BinaryRowWriter::WriteString(std::string_view value) {
    auto length = static_cast<std::uint32_t>(value.size());
    // Seven bits go out at a time, lowest first, with the high bit set while more follow: 300 is
    // written as 0xAC, 0x02.
    while (length >= 0x80) {
        m_Out += static_cast<char>((length & 0x7F) | 0x80);
        length >>= 7;
    }
    m_Out += static_cast<char>(length);
    m_Out += value;
}

void BinaryRowWriter::WriteDataRow(const DataRowBase& row, std::string& out) {
    // out may already hold earlier rows, so the length's place is remembered as an offset.
    const std::size_t lengthAt = out.size();
    BinaryRowWriter writer(out);
    writer.WriteUInt32(0);
    writer.WriteInt32(row.Id());
    FieldWriter fields(writer);
    row.VisitFields(fields);
    std::string patched;
    // The length leaves out its own four bytes but includes the id: a row with one int field
    // stores 8.
    BinaryRowWriter(patched).WriteUInt32(static_cast<std::uint32_t>(out.size() - lengthAt - 4));
    out.replace(lengthAt, 4, patched);
}

}  // namespace zorvek
