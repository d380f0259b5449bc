// Reads the fields of one binary row: little-endian numbers, 1-byte booleans, 7-bit length-prefixed UTF-8.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <span>
#include <string_view>

namespace zorvek {

class BinaryRowReader {
  public:
    explicit BinaryRowReader(std::span<const std::uint8_t> row) : m_Row(row) {}

    // Each throws DataRowParseError when the row ends first.
    std::int32_t ReadInt32() { return static_cast<std::int32_t>(ReadUInt32()); }
    float ReadFloat() {
        const std::uint32_t bits = ReadUInt32();
        float value = 0.0f;
        std::memcpy(&value, &bits, sizeof value);
        return value;
    }
    bool ReadBool() { return Take(1)[0] != 0; }
    // The bytes of a string; valid while the row's buffer is.
    std::string_view ReadString() {
        const std::span<const std::uint8_t> bytes = Take(Read7BitEncodedLength());
        return {reinterpret_cast<const char*>(bytes.data()), bytes.size()};
    }

  private:
    std::uint32_t ReadUInt32() {
        const std::span<const std::uint8_t> b = Take(4);
        return static_cast<std::uint32_t>(b[0]) | static_cast<std::uint32_t>(b[1]) << 8 |
               static_cast<std::uint32_t>(b[2]) << 16 | static_cast<std::uint32_t>(b[3]) << 24;
    }
    std::size_t Read7BitEncodedLength();
    std::span<const std::uint8_t> Take(std::size_t count) {
        if (count > m_Row.size() - m_Position) ThrowPastEnd(count);
        const std::span<const std::uint8_t> bytes = m_Row.subspan(m_Position, count);
        m_Position += count;
        return bytes;
    }
    [[noreturn]] void ThrowPastEnd(std::size_t count) const;

    std::span<const std::uint8_t> m_Row;
    std::size_t m_Position = 0;
};

}  // namespace zorvek
