/*
 * Drives DataTableManager with small tables written inline and pins what comes back: row order,
 * lookups, and the exact error text and line. A sound row in text form has five tab-separated
 * cells: an ignored first one, Id, a remark, AssetName and Volume. Binary input is a run of
 * length-prefixed records that Record makes with the real writer. Tests that loop over inputs
 * build a new manager for each, because a manager refuses a second table with the same row type
 * and name.
 */
#include "framework/data_table/data_table_manager.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "data/tables/binary_row_writer.h"
#include "data/tables/data_row_registry.h"
#include "data/tables/gm_dictionary_info.h"
#include "data/tables/gm_sound.h"
#include "support/log_capture.h"

namespace zorvek {
namespace {

using framework::DataTableLoadType;

const framework::DataRowType& SoundType() {
    return *DataRowRegistry::Find("Zorvek.GMSound");
}

std::vector<int> IdsInOrder(const framework::DataTable<GMSound>& table) {
    std::vector<int> ids;
    for (const GMSound* row : table.GetAllDataRows()) ids.push_back(row->Id());
    return ids;
}

class DataTableManagerTest : public ::testing::Test {
  protected:
    // Leaving the name out creates the unnamed sound table; passing one creates a separate table
    // of the same row type.
    framework::DataTableLoadResult LoadSounds(std::string_view text, std::string_view name = {}) {
        return manager.CreateDataTable(SoundType(), name, text, DataTableLoadType::Text);
    }
    framework::DataTableManager manager;
};

TEST_F(DataTableManagerTest, TextLinesEndAtCrLfOrCrlfAndSkipCommentsAndEmptyLines) {
    // All five must give rows 1 and 2. In the third, a lone CR ends a line, so the doubled CR
    // makes an empty line. In the fourth, the commented line repeats Id 2 and would fail as a
    // duplicate if it were parsed. The fifth has a UTF-8 byte order mark, which must not hide the
    // # after it.
    const std::string_view texts[] = {
        "#\tId\t\tAssetName\tVolume\n\t1\tmusic\tBGM\t0.6\n\t2\t\tBonus\t1\n",
        "#\tId\t\tAssetName\tVolume\r\n\t1\tmusic\tBGM\t0.6\r\n\r\n\t2\t\tBonus\t1",
        "#\tId\t\tAssetName\tVolume\r\r\t1\tmusic\tBGM\t0.6\r\t2\t\tBonus\t1\r",
        "\n\n\t1\tmusic\tBGM\t0.6\n#\t2\t\tBonus\t7\n\t2\t\tBonus\t1",
        "\xEF\xBB\xBF#\theader\n\t1\tmusic\tBGM\t0.6\n\t2\t\tBonus\t1",
    };
    for (const std::string_view text : texts) {
        framework::DataTableManager fresh;
        const auto result = fresh.CreateDataTable(SoundType(), {}, text, DataTableLoadType::Text);
        ASSERT_TRUE(result.Succeeded()) << result.errorMessage;
        const auto* table = fresh.GetDataTable<GMSound>();
        ASSERT_NE(table, nullptr);
        EXPECT_EQ(IdsInOrder(*table), (std::vector<int>{1, 2}));
        EXPECT_EQ(table->GetDataRow(1)->AssetName, "BGM");
        EXPECT_FLOAT_EQ(table->GetDataRow(1)->Volume, 0.6f);
        EXPECT_EQ(table->GetDataRow(2)->AssetName, "Bonus");
    }
}

TEST_F(DataTableManagerTest, CellsAreTrimmedOfQuotesOnlyAndLinesAreNeverTrimmed) {
    // In the first row the leading x and the sixth cell are ignored. Only the outer quotes go:
    // those around hi stay, and the spaces around 0.5 do not stop the float from parsing. The
    // second row's name is two spaces, which trimming would lose.
    const auto result =
        LoadSounds("x\t\"12\"\t\"remark\"\t\"say \"hi\" now\"\t\" 0.5 \"\t extra\n\t3\t\t  \t1");
    ASSERT_TRUE(result.Succeeded()) << result.errorMessage;
    const auto* table = manager.GetDataTable<GMSound>();
    EXPECT_EQ(table->GetDataRow(12)->AssetName, "say \"hi\" now");
    EXPECT_FLOAT_EQ(table->GetDataRow(12)->Volume, 0.5f);
    EXPECT_EQ(table->GetDataRow(3)->AssetName, "  ");
}

TEST_F(DataTableManagerTest, RowsKeepFileOrderAndAreFoundByIdOrPredicate) {
    ASSERT_TRUE(LoadSounds("\t5\t\tfive\t1\n\t1\t\tone\t1\n\t9\t\tnine\t0.5\n\t7\t\tseven\t0.5").Succeeded());
    const auto* table = manager.GetDataTable<GMSound>();
    EXPECT_EQ(table->Count(), 4);
    EXPECT_EQ(IdsInOrder(*table), (std::vector<int>{5, 1, 9, 7}));
    EXPECT_EQ(table->GetDataRow(9)->AssetName, "nine");
    EXPECT_EQ(table->GetDataRow(4), nullptr);
    EXPECT_FALSE(table->HasDataRow(4));
    // Rows 9 and 7 both match, and the one earlier in the file wins although 7 is the smaller Id.
    EXPECT_EQ(table->GetDataRow([](const GMSound& row) { return row.Volume < 1.0f; })->Id(), 9);
    EXPECT_EQ(table->GetDataRow([](const GMSound& row) { return row.AssetName.empty(); }), nullptr);
}

TEST_F(DataTableManagerTest, DictionaryKeysMayRepeatAndTheFirstRowWins) {
    const auto& type = *DataRowRegistry::Find("Zorvek.GMDictionaryInfo");
    // Id 2 stands first in the file, so its value 5 is found and not the 7 of Id 1: file order
    // decides, not Id order.
    ASSERT_TRUE(manager.CreateDataTable(type, {}, "\t2\t\tMoney\t5\n\t1\t\tMoney\t7", DataTableLoadType::Text)
                    .Succeeded());
    const auto* row = manager.GetDataTable<GMDictionaryInfo>()->GetDataRow(
        [](const GMDictionaryInfo& info) { return info.Key == "Money"; });
    EXPECT_EQ(row->Value, "5");
}

TEST_F(DataTableManagerTest, BadRowsFailTheWholeTableWithTheirLineAndLeaveNoTable) {
    struct Case {
        std::string_view text;
        std::size_t line;
        std::string_view message;
    };
    const Case cases[] = {
        {"#\n\t1\t\ta\t1\n\t1\t\tb\t1", 3, "Already exist '1' in data table 'Zorvek.GMSound'."},
        {"\t1\t\ta\t1\n   \n\t2\t\tb\t1", 2,
         "Can not parse data table 'Zorvek.GMSound' with exception 'The row has 1 columns, 5 are needed.'."},
        {"\t1\t\ta", 1,
         "Can not parse data table 'Zorvek.GMSound' with exception 'The row has 4 columns, 5 are needed.'."},
        {"\r\n\r\n\t1\t\ta\tloud", 3,
         "Can not parse data table 'Zorvek.GMSound' with exception 'Column 4 (Volume) is not a valid float: "
         "'loud'.'."},
        {"\tone\t\ta\t1", 1,
         "Can not parse data table 'Zorvek.GMSound' with exception 'Column 1 (Id) is not a valid int: "
         "'one'.'."},
    };
    for (const Case& c : cases) {
        framework::DataTableManager fresh;
        const auto result = fresh.CreateDataTable(SoundType(), {}, c.text, DataTableLoadType::Text);
        EXPECT_FALSE(result.Succeeded());
        EXPECT_EQ(result.errorMessage, c.message);
        EXPECT_EQ(result.line, c.line) << c.message;
        // Rows read before the bad one must not survive: in the first case row 1 was accepted
        // before its duplicate failed, yet no table may remain.
        EXPECT_FALSE(fresh.HasDataTable<GMSound>());
        EXPECT_TRUE(
            fresh.CreateDataTable(SoundType(), {}, "\t1\t\ta\t1", DataTableLoadType::Text).Succeeded())
            << "a failed load must leave room for a retry";
    }
}

TEST_F(DataTableManagerTest, NamedTablesOfOneRowTypeLiveSideBySide) {
    ASSERT_TRUE(LoadSounds("\t1\t\tfirst\t1").Succeeded());
    ASSERT_TRUE(LoadSounds("\t1\t\tsecond\t1\n\t2\t\tthird\t1", "Second").Succeeded());
    EXPECT_EQ(manager.Count(), 2);
    EXPECT_EQ(manager.GetDataTable<GMSound>()->GetDataRow(1)->AssetName, "first");
    const auto* second = manager.GetDataTable<GMSound>("Second");
    EXPECT_EQ(second->GetDataRow(1)->AssetName, "second");
    EXPECT_EQ(second->FullName(), "Zorvek.GMSound.Second");

    // The name is taken, so the load is refused and the two old rows stay; row 9 is not merged in.
    const auto again = LoadSounds("\t9\t\tx\t1", "Second");
    EXPECT_EQ(again.errorMessage, "Already exist data table 'Zorvek.GMSound.Second'.");
    EXPECT_EQ(manager.GetDataTable<GMSound>("Second")->Count(), 2);

    // The result tells whether a table was there, so the second call gives false.
    EXPECT_TRUE(manager.DestroyDataTable<GMSound>("Second"));
    EXPECT_FALSE(manager.DestroyDataTable<GMSound>("Second"));
    EXPECT_FALSE(manager.HasDataTable(SoundType(), "Second"));
    EXPECT_TRUE(manager.HasDataTable<GMSound>());
    EXPECT_EQ(manager.GetDataTable<GMDictionaryInfo>(), nullptr);
}

// Parses a text row and writes it back as binary. With a one-letter name the payload is 10 bytes,
// 4 for Id, 2 for the name with its length byte and 4 for Volume, behind a 4-byte length prefix.
std::string Record(int id, std::string_view assetName, float volume) {
    GMSound row;
    std::string text =
        "\t" + std::to_string(id) + "\t\t" + std::string(assetName) + "\t" + std::to_string(volume);
    row.ParseDataRow(framework::TextSegment{text, 0, text.size()});
    std::string bytes;
    BinaryRowWriter::WriteDataRow(row, bytes);
    return bytes;
}

TEST_F(DataTableManagerTest, BinaryRecordsLoadInOrderAndBrokenFramingFailsAtItsRecord) {
    const std::string two = Record(4, "a", 1.0f) + Record(2, "b", 0.5f);
    ASSERT_TRUE(manager.CreateDataTable(SoundType(), {}, two, DataTableLoadType::Bytes).Succeeded());
    EXPECT_EQ(IdsInOrder(*manager.GetDataTable<GMSound>()), (std::vector<int>{4, 2}));

    struct Case {
        std::string bytes;
        std::size_t record;
        std::string_view reason;
    };
    // Dropping the last byte leaves 9 of the 10 that record 2 claims. Four FF bytes read as the
    // signed length -1. The fourth input is framed correctly, but its 2-byte payload is too short
    // for a 4-byte Id. An empty reason marks the duplicate Id, which has a different message.
    const Case cases[] = {
        {two + "\x01\x00", 3, "Row record 3 has a cut-off length prefix."},
        {two.substr(0, two.size() - 1), 2, "Row record 2 claims 10 bytes but 9 are left."},
        {std::string("\xFF\xFF\xFF\xFF", 4), 1, "Row record 1 claims -1 bytes but 0 are left."},
        {std::string("\x02\x00\x00\x00\x01\x00", 6), 1,
         "The row ends after 2 bytes; 4 more were needed at offset 0."},
        {Record(4, "a", 1.0f) + Record(4, "b", 1.0f), 2, ""},
    };
    for (const Case& c : cases) {
        framework::DataTableManager fresh;
        const auto result = fresh.CreateDataTable(SoundType(), {}, c.bytes, DataTableLoadType::Bytes);
        EXPECT_FALSE(result.Succeeded());
        EXPECT_EQ(result.line, c.record);
        const std::string expected =
            c.reason.empty()
                ? "Already exist '4' in data table 'Zorvek.GMSound'."
                : "Can not parse data table 'Zorvek.GMSound' with exception '" + std::string(c.reason) + "'.";
        EXPECT_EQ(result.errorMessage, expected);
    }
}

TEST_F(DataTableManagerTest, StreamFormIsRejectedByEveryRow) {
    test::LogCapture log;
    // The bytes are a valid record, so the failure comes from the load type and not from the data.
    const auto result =
        manager.CreateDataTable(SoundType(), {}, Record(1, "a", 1.0f), DataTableLoadType::Stream);
    EXPECT_EQ(result.errorMessage, "Add data row failure.");
    EXPECT_EQ(result.line, 1u);
    EXPECT_EQ(log.lines,
              std::vector<std::string>{"warning:Parsing a data row from a stream is not implemented."});
}

TEST_F(DataTableManagerTest, EmptyAssetsGiveEmptyTables) {
    ASSERT_TRUE(LoadSounds("#\tonly a header\n\n").Succeeded());
    EXPECT_EQ(manager.GetDataTable<GMSound>()->Count(), 0);
    // The unnamed table already exists, so this one needs a name. No bytes means no records, which
    // is a success.
    ASSERT_TRUE(manager.CreateDataTable(SoundType(), "B", "", DataTableLoadType::Bytes).Succeeded());
}

}  // namespace
}  // namespace zorvek
