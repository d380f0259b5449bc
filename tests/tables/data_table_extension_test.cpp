/*
 * Covers the way from table text to typed values and from a table name to a load request. The cell
 * parsers are checked first, then the composite parsers that take several numbers from one cell,
 * then the naming rules that turn a name and a load type into a row type and an asset path. Most
 * tests are tables in which an empty expected value means the parser must refuse the cell.
 */
#include "data/tables/data_table_extension.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "data/tables/data_table_name_list.h"
#include "support/log_capture.h"

namespace zorvek {
namespace {

TEST(CellParsers, IntegersTolerateBlanksAndSignsButNothingElse) {
    struct Case {
        std::string_view cell;
        std::optional<int> expected;
    };
    // The rows at the limits of int show that overflow is refused, not clamped or wrapped. The
    // lowest value is written as a subtraction because 2147483648 does not fit an int before the
    // minus is applied.
    const Case cases[] = {
        {"12", 12},
        {" 12 ", 12},
        {"\t-7\r", -7},
        {"+5", 5},
        {"2147483647", 2147483647},
        {"-2147483648", -2147483647 - 1},
        {"2147483648", {}},
        {"", {}},
        {"  ", {}},
        {"1.0", {}},
        {"12a", {}},
        {"1 2", {}},
        {"+-5", {}},
        {"+", {}},
        {"0x10", {}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(DataTableExtension::ParseInt(c.cell), c.expected) << "'" << c.cell << "'";
}

// Results are compared exactly, so the parser must round to the same float as the literal. "1,5"
// is refused whole instead of stopping at 1, and "1e40" is refused because it lies beyond the
// float range of about 3.4e38.
TEST(CellParsers, FloatsUseAPointWhateverTheLocaleAndRejectNonDecimalText) {
    struct Case {
        std::string_view cell;
        std::optional<float> expected;
    };
    const Case cases[] = {
        {"0.8", 0.8f},     {" 1.5 ", 1.5f}, {"-2", -2.0f}, {"+.5", 0.5f}, {"5.", 5.0f}, {"1e3", 1000.0f},
        {"2.5E-1", 0.25f}, {"1,5", {}},     {"", {}},      {"inf", {}},   {"nan", {}},  {"-infinity", {}},
        {".", {}},         {"1e", {}},      {"0x1p3", {}}, {"1e40", {}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(DataTableExtension::ParseFloat(c.cell), c.expected) << "'" << c.cell << "'";
}

// Digits are no substitute for the words, and a longer word such as "Truee" does not pass on its
// prefix.
TEST(CellParsers, BooleansAreTrueOrFalseInAnyCaseOnly) {
    struct Case {
        std::string_view cell;
        std::optional<bool> expected;
    };
    const Case cases[] = {{"True", true},   {"true", true}, {" TRUE ", true}, {"False", false},
                          {"fAlSe", false}, {"1", {}},      {"0", {}},        {"yes", {}},
                          {"", {}},         {"Truee", {}}};
    for (const Case& c : cases)
        EXPECT_EQ(DataTableExtension::ParseBool(c.cell), c.expected) << "'" << c.cell << "'";
}

TEST(CellParsers, IntListsSplitAtCommaOrBarAndRejectEmptyItems) {
    struct Case {
        std::string_view cell;
        std::optional<std::vector<int>> expected;
    };
    const Case cases[] = {
        {"3|4,5", std::vector<int>{3, 4, 5}},
        {"7", std::vector<int>{7}},
        {" 1 , -2 ", std::vector<int>{1, -2}},
        {"", {}},
        {"1,,2", {}},
        {"1,", {}},
        {"|1", {}},
        {"1;2", {}},
    };
    for (const Case& c : cases) {
        // The 99 shows that a successful parse replaces the old content: for "7" the result must
        // be {7}, not {99, 7}. After a refused cell the content is not compared, so callers should
        // go by the return value.
        std::vector<int> values = {99};
        const bool parsed = DataTableExtension::ParseIntList(c.cell, values);
        EXPECT_EQ(parsed, c.expected.has_value()) << "'" << c.cell << "'";
        if (c.expected) {
            EXPECT_EQ(values, *c.expected) << "'" << c.cell << "'";
        }
    }
}

// Quotes are stripped from the two ends until another character is met, so the one between a and b
// stays. Blanks are not trimmed, and in the third line they shield the quotes behind them. A cell
// of nothing but quotes becomes empty.
TEST(CellParsers, ColumnTrimmingRemovesOnlyOuterDoubleQuotes) {
    EXPECT_EQ(DataTableExtension::TrimColumn("\"12\""), "12");
    EXPECT_EQ(DataTableExtension::TrimColumn("\"\"a\"b\"\""), "a\"b");
    EXPECT_EQ(DataTableExtension::TrimColumn(" \"x\" "), " \"x\" ");
    EXPECT_EQ(DataTableExtension::TrimColumn("\"\"\""), "");
}

// Color32 components must lie in 0 to 255, so 256 and -1 are refused rather than wrapped. A
// trailing comma does not count as a component: "1,2," has an empty third item and gives no
// Vector3. A fifth number for a color or a fourth for a Vector3 is dropped.
TEST(CompositeParsers, TakeComponentsInOrderIgnoreExtrasAndFailOnMissing) {
    EXPECT_EQ(DataTableExtension::ParseColor32("255, 128,0,7"), (engine::Color32{255, 128, 0, 7}));
    EXPECT_EQ(DataTableExtension::ParseColor32("1,2,3,4,5"), (engine::Color32{1, 2, 3, 4}));
    EXPECT_FALSE(DataTableExtension::ParseColor32("1,2,3"));
    EXPECT_FALSE(DataTableExtension::ParseColor32("256,0,0,0"));
    EXPECT_FALSE(DataTableExtension::ParseColor32("-1,0,0,0"));
    EXPECT_EQ(DataTableExtension::ParseColor("0.5,1,0,0.25"), (engine::Color{0.5f, 1.0f, 0.0f, 0.25f}));
    EXPECT_EQ(DataTableExtension::ParseQuaternion("0,0,0.5,1"), (engine::Quaternion{0.0f, 0.0f, 0.5f, 1.0f}));
    EXPECT_EQ(DataTableExtension::ParseRect("1,2,30,40"), (engine::Rect{1.0f, 2.0f, 30.0f, 40.0f}));
    EXPECT_EQ(DataTableExtension::ParseVector2("1.5,-2"), (engine::Vector2{1.5f, -2.0f}));
    EXPECT_EQ(DataTableExtension::ParseVector3("1,2,3,9"), (engine::Vector3{1.0f, 2.0f, 3.0f}));
    EXPECT_EQ(DataTableExtension::ParseVector4("1,2,3,4"), (engine::Vector4{1.0f, 2.0f, 3.0f, 4.0f}));
    EXPECT_FALSE(DataTableExtension::ParseVector3("1,2"));
    EXPECT_FALSE(DataTableExtension::ParseVector3("1,2,"));
    EXPECT_FALSE(DataTableExtension::ParseVector2("1,x"));
    EXPECT_FALSE(DataTableExtension::ParseVector4(""));
}

// The part before the underscore selects the row class and the part after it becomes the table's
// own name, so "Sound_Second" is a second table of GMSound rows. The asset path keeps the full
// name, even the bare underscore of "Scene_". OnlyTextInEditor resolves to the .bytes asset and
// the Bytes load type.
TEST(DataTableNaming, ResolvesTypeNameAndAssetByLoadType) {
    struct Case {
        std::string_view tableName;
        GMLoadType loadType;
        std::string_view className;
        std::string_view name;
        std::string_view assetName;
        framework::DataTableLoadType formLoaded;
    };
    const Case cases[] = {
        {"Sound", GMLoadType::Text, "Zorvek.GMSound", "",
         "Assets/GameMain/GMResources/DataTables/Txt/Sound.txt", framework::DataTableLoadType::Text},
        {"Sound_Second", GMLoadType::Bytes, "Zorvek.GMSound", "Second",
         "Assets/GameMain/GMResources/DataTables/Bytes/Sound_Second.bytes",
         framework::DataTableLoadType::Bytes},
        {"UIFormInfo", GMLoadType::OnlyTextInEditor, "Zorvek.GMUIFormInfo", "",
         "Assets/GameMain/GMResources/DataTables/Bytes/UIFormInfo.bytes",
         framework::DataTableLoadType::Bytes},
        {"SceneInfo", GMLoadType::Stream, "Zorvek.GMSceneInfo", "",
         "Assets/GameMain/GMResources/DataTables/Bytes/SceneInfo.bytes",
         framework::DataTableLoadType::Stream},
        {"Scene_", GMLoadType::Text, "Zorvek.GMScene", "",
         "Assets/GameMain/GMResources/DataTables/Txt/Scene_.txt", framework::DataTableLoadType::Text},
    };
    for (const Case& c : cases) {
        const auto request = DataTableExtension::ResolveDataTable(c.tableName, c.loadType);
        // This has to be an ASSERT: the next line dereferences rowType, which a refused name can
        // not be relied on to have.
        ASSERT_TRUE(request.IsValid()) << c.tableName << ": " << request.warning;
        EXPECT_EQ(request.rowType->Name(), c.className);
        EXPECT_EQ(request.dataRowClassName, c.className);
        EXPECT_EQ(request.dataTableName, c.tableName);
        EXPECT_EQ(request.name, c.name);
        EXPECT_EQ(request.assetName, c.assetName);
        EXPECT_EQ(request.loadType, c.formLoaded);
        EXPECT_EQ(request.priority, 100);
    }
}

// Ties the startup list to the row registry: a table name added to the list without a matching row
// type fails here.
TEST(DataTableNaming, EveryStartupTableNamesARowType) {
    for (const std::string_view name : DataTableNameList::DataTableNames) {
        EXPECT_TRUE(DataTableExtension::ResolveDataTable(name, GMLoadType::Bytes).IsValid()) << name;
    }
}

// An empty name and one with two underscores are refused before any type lookup. The others reach
// the lookup and fail there: it is case-sensitive, so "sound" does not find GMSound, and "_Sound"
// has nothing before the underscore, which leaves the bare prefix 'Zorvek.GM'.
TEST(DataTableNaming, RejectsBadNamesAndUnknownTypesWithTheirWarnings) {
    struct Case {
        std::string_view tableName;
        std::string_view warning;
    };
    const Case cases[] = {
        {"", "Data table name is invalid."},
        {"Sound_A_B", "Data table name is invalid."},
        {"Monster", "Can not get data row type with class name 'Zorvek.GMMonster'."},
        {"sound", "Can not get data row type with class name 'Zorvek.GMsound'."},
        {"_Sound", "Can not get data row type with class name 'Zorvek.GM'."},
    };
    for (const Case& c : cases) {
        // A fresh capture for each case lets the whole list be compared, so a second log line
        // fails as surely as a wrong text.
        test::LogCapture log;
        EXPECT_FALSE(DataTableExtension::PrepareLoadDataTable(c.tableName, GMLoadType::Text)) << c.tableName;
        EXPECT_EQ(log.lines, std::vector<std::string>{"warning:" + std::string(c.warning)}) << c.tableName;
    }
}

}  // namespace
}  // namespace zorvek
