#include "data/tables/binary_row_reader.h"

#include <fmt/format.h>

#include "data/tables/data_row_parse_error.h"

namespace zorvek {

std::size_t BinaryRowReader::Read7BitEncodedLength() {
    std::uint32_t length = 0;
    // A 32-bit length takes at most five groups; the fifth may carry only four bits.
    for (int shift = 0; shift < 35; shift += 7) {
        const std::uint8_t byte = Take(1)[0];
        if (shift == 28 && byte > 0x0F) break;
        length |= static_cast<std::uint32_t>(byte & 0x7F) << shift;
        if ((byte & 0x80) == 0) return length;
    }
    throw DataRowParseError("A string length is not a valid 7-bit encoded integer.");
}

void BinaryRowReader::ThrowPastEnd(std::size_t count) const {
    throw DataRowParseError(fmt::format("The row ends after {0} bytes; {1} more were needed at offset {2}.",
                                        m_Row.size(), count, m_Position));
}

}  // namespace zorvek
