/*
 * Checks the binary row format from both ends: values written by BinaryRowWriter must come back
 * from BinaryRowReader in the same order, and hand-made bytes must give the right value or a
 * DataRowParseError. Rows carry no field types, so reads have to follow the order of the writes.
 */
#include "data/tables/binary_row_reader.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "data/tables/binary_row_writer.h"
#include "data/tables/data_row_parse_error.h"

namespace zorvek {
namespace {

// The span borrows the string's memory, so the string must outlive the reader made from it.
std::span<const std::uint8_t> Bytes(const std::string& data) {
    return {reinterpret_cast<const std::uint8_t*>(data.data()), data.size()};
}

TEST(BinaryRowReaderTest, ReadsWhatTheWriterWritesLittleEndian) {
    std::string data;
    BinaryRowWriter writer(data);
    writer.WriteInt32(-2);
    writer.WriteFloat(0.8f);
    writer.WriteBool(true);
    writer.WriteString(std::string(300, 'x'));
    writer.WriteString("");
    ASSERT_EQ(data.substr(0, 4), std::string("\xFE\xFF\xFF\xFF", 4));
    // The length follows 4 + 4 + 1 bytes of int, float and bool. 300 is 2 * 128 + 44: 44 with the
    // continue bit 0x80 gives 0xAC, then comes 2.
    ASSERT_EQ(data.substr(9, 2), "\xAC\x02") << "300 in 7-bit groups, low group first";

    BinaryRowReader reader(Bytes(data));
    EXPECT_EQ(reader.ReadInt32(), -2);
    EXPECT_EQ(reader.ReadFloat(), 0.8f);
    EXPECT_TRUE(reader.ReadBool());
    EXPECT_EQ(reader.ReadString(), std::string(300, 'x'));
    EXPECT_EQ(reader.ReadString(), "");
    EXPECT_THROW(reader.ReadBool(), DataRowParseError);
}

TEST(BinaryRowReaderTest, AnyNonZeroByteIsTrue) {
    // The explicit size is needed because the first byte is zero, which would end a plain C
    // string.
    const std::string data("\x00\x01\x7F", 3);
    BinaryRowReader reader(Bytes(data));
    EXPECT_FALSE(reader.ReadBool());
    EXPECT_TRUE(reader.ReadBool());
    EXPECT_TRUE(reader.ReadBool());
}

TEST(BinaryRowReaderTest, BrokenStringsThrowInsteadOfReadingPastTheRow) {
    // Each 7-bit group adds to the length: four 0xFF bytes give 28 bits, so a last byte of 0x1F
    // makes 33 bits and 0x0F makes exactly 32. The first literal is split because "\x05abc" would
    // be read as one long hex escape.
    const std::string cases[] = {
        std::string("\x05"
                    "abc"),       // longer than the row
        std::string("\x80\x80"),  // the length never ends
        std::string("\xFF\xFF\xFF\xFF\x1F"
                    "a"),                     // more than 32 bits
        std::string("\xFF\xFF\xFF\xFF\x0F"),  // a valid 4 GiB length, far past the end
    };
    for (const std::string& data : cases) {
        BinaryRowReader reader(Bytes(data));
        EXPECT_THROW(reader.ReadString(), DataRowParseError);
    }
}

}  // namespace
}  // namespace zorvek
