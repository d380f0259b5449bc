// Writes rows in the binary form that BinaryRowReader reads.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace zorvek {

class DataRowBase;

class BinaryRowWriter {
  public:
    // Appends to out, which must outlive the writer.
    explicit BinaryRowWriter(std::string& out) : m_Out(out) {}

    void WriteInt32(std::int32_t value);
    void WriteFloat(float value);
    void WriteBool(bool value);
    // 7-bit length prefix, then the bytes.
    void WriteString(std::string_view value);

    // Appends one whole record: the row length, the id, then the fields in column order.
    static void WriteDataRow(const DataRowBase& row, std::string& out);

  private:
    void WriteUInt32(std::uint32_t value);

    std::string& m_Out;
};

}  // namespace zorvek
