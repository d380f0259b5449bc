/*
 * Runs each registered row type through its text form, its JSON form and its binary form, and
 * requires the same JSON after both parses. The sample rows sit in one table keyed by the
 * registered type name, so the registry drives the test and the table supplies the data. Two
 * smaller tests cover what that loop does not: rejected booleans and a text row in the middle of a
 * larger source.
 */
#include "data/tables/data_row.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

#include "data/tables/binary_row_writer.h"
#include "data/tables/data_row_json.h"
#include "data/tables/data_row_registry.h"
#include "data/tables/gm_ui_form_info.h"

namespace zorvek {
namespace {

// The JSON is compared as dumped text, so key order and number format count as well as the values.
// Both views point at string literals and stay valid for the whole run.
struct RowCase {
    std::string_view textRow;
    std::string_view json;
};

// One text row per row type and the row it must give, fields in column order.
const std::map<std::string_view, RowCase>& Cases() {
    // Each row starts with a tab, so its first column is empty and the id is in the second. The
    // third column has no field: "pack" in the billing row does not reach the JSON. Columns after
    // the last field are dropped too, as "ignored" in the sound row shows.
    static const std::map<std::string_view, RowCase> cases = {
        {"Zorvek.GMBillingInfo",
         {"\t3\tpack\t1\t2\t68\t9.99\t680\t-1\t0",
          R"({"Id":3,"PayIdx":1,"Type":2,"RMB":68,"USD":9.99,"Dimond":680,"Count":-1,"Mark":0})"}},
        {"Zorvek.GMBulletInfo",
         {"\t7\t\t0.5\t1.25\t1\t2\t3\t3|4,5",
          R"({"Id":7,"Size":0.5,"Radius":1.25,"HitType":1,"HitActionId":2,"HideActionId":3,"ActionIds":[3,4,5]})"}},
        {"Zorvek.GMDictionaryInfo", {"\t1\t\tMoney\t\"\"", R"({"Id":1,"Key":"Money","Value":""})"}},
        {"Zorvek.GMEntityInfo", {"\t200001\t\tExplosion0", R"({"Id":200001,"AssetName":"Explosion0"})"}},
        {"Zorvek.GMLevelInfo", {"\t2\t\t5\t10\t10", R"({"Id":2,"TypeNum":5,"SizeX":10,"SizeY":10})"}},
        {"Zorvek.GMPayNumInfo", {"\t-4\t\t0\t30", R"({"Id":-4,"PayType":0,"CashNum":30})"}},
        {"Zorvek.GMPropInfo",
         {"\t1\t\t0\t1\t锤子\thttp://x/y.png",
          R"({"Id":1,"Collision":0,"Type":1,"PropName":"锤子","PropIconUrl":"http://x/y.png"})"}},
        {"Zorvek.GMScene", {"\t1\t\tMain\t1", R"({"Id":1,"AssetName":"Main","BackgroundMusicId":1})"}},
        {"Zorvek.GMSceneInfo", {"\t2\t\tOther\t0", R"({"Id":2,"AssetName":"Other","BackgroundMusicId":0})"}},
        {"Zorvek.GMSound", {"\t1\t\tBGM\t0.6\tignored", R"({"Id":1,"AssetName":"BGM","Volume":0.6})"}},
        {"Zorvek.GMTriggerInfo",
         {"\t1\t\ta > 1 || b > 1\t1\tPraiseAction\t100002\t3\t0.5\t2\t0\t1\tsay \"well\" done",
          R"({"Id":1,"ConditionLambda":"a > 1 || b > 1","ConditionSwitch":1,"ActionName":"PraiseAction","ActionId":100002,)"
          R"("Count":3,"Delay":0.5,"EventType":2,"TargetId":0,"Priority":1,"Desc":"say \"well\" done"})"}},
        {"Zorvek.GMUIFormInfo",
         {"\t104\t\tMsgDialog\tTips\ttrue\tFALSE",
          R"({"Id":104,"AssetName":"MsgDialog","UIGroupName":"Tips","AllowMultiInstance":true,"PauseCoveredUIForm":false})"}},
    };
    return cases;
}

TEST(DataRowTest, EveryRowTypeReadsItsColumnsAndSurvivesTheBinaryRoundTrip) {
    for (const framework::DataRowType& type : DataRowRegistry::All()) {
        SCOPED_TRACE(type.Name());
        const auto found = Cases().find(type.Name());
        // A new row type in the registry fails here until Cases() has an entry under its name. The
        // ASSERT also keeps the end iterator from being dereferenced below.
        ASSERT_NE(found, Cases().end()) << "every row type needs a case";
        const std::string_view text = found->second.textRow;

        const auto fromText = type.CreateRow();
        ASSERT_TRUE(fromText->ParseDataRow(framework::TextSegment{text, 0, text.size()}));
        const auto& textRow = static_cast<const DataRowBase&>(*fromText);
        EXPECT_EQ(DataRowJson::ToJson(textRow).dump(), found->second.json);

        // The filler puts the record at a non-zero offset, so a writer or parser that assumes the
        // buffer starts with the record is caught.
        std::string record = "junk";
        BinaryRowWriter::WriteDataRow(textRow, record);
        const std::span<const std::uint8_t> bytes(reinterpret_cast<const std::uint8_t*>(record.data()),
                                                  record.size());
        const auto fromBytes = type.CreateRow();
        ASSERT_TRUE(fromBytes->ParseDataRow(framework::ByteSegment{bytes, 8, record.size() - 8}));
        EXPECT_EQ(DataRowJson::ToJson(static_cast<const DataRowBase&>(*fromBytes)).dump(),
                  found->second.json);
        // Four bytes of "junk" and a 4-byte size precede the payload at 8. Only the low size byte
        // is compared, so a sample row must stay under 256 payload bytes. The inner cast keeps a
        // byte of 128 or more from turning negative where char is signed.
        EXPECT_EQ(record.size() - 8, static_cast<std::size_t>(static_cast<std::uint8_t>(record[4])));
    }
}

TEST(DataRowTest, OnlyTrueAndFalseAreBooleans) {
    // The first row has "1" as its first boolean, the second leaves its last boolean empty. Both
    // throw rather than fall back to a default.
    for (const std::string_view text :
         {"\t100\t\tBattleLayer\tMain\t1\tFalse", "\t100\t\tBattleLayer\tMain\tTrue\t"}) {
        GMUIFormInfo row;
        EXPECT_THROW(row.ParseDataRow(framework::TextSegment{text, 0, text.size()}), DataRowParseError)
            << text;
    }
}

TEST(DataRowTest, TextSegmentIsReadFromItsOffset) {
    const std::string_view source = "xx\t100\t\tBattleLayer\tMain\tTrue\tFalse\nyy";
    GMUIFormInfo row;
    // The 5 characters taken off are the 2 before the offset and the 3 of "\nyy" behind the row,
    // so the segment ends right after "False".
    ASSERT_TRUE(row.ParseDataRow(framework::TextSegment{source, 2, source.size() - 5}));
    EXPECT_EQ(row.Id(), 100);
    EXPECT_EQ(row.AssetName, "BattleLayer");
    EXPECT_TRUE(row.AllowMultiInstance);
    EXPECT_FALSE(row.PauseCoveredUIForm);
}

}  // namespace
}  // namespace zorvek
