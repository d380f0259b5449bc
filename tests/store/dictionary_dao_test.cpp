/*
 * Tests the read-only lookups over loaded tables. The access objects keep no table of their own
 * here: they search whichever table manager DataTableSource points to, so each test loads
 * tab-separated text into the fixture's manager and then queries the shared instances.
 */
#include "data/store/dictionary_dao.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "data/store/common_dao.h"
#include "data/store/data_table_source.h"
#include "data/tables/data_row_registry.h"

namespace zorvek {
namespace {

class DaoTest : public ::testing::Test {
  protected:
    void SetUp() override { DataTableSource::Set(&tables); }
    // The source is global and holds a pointer to a member of this fixture, so it must be cleared
    // before that member is destroyed.
    void TearDown() override { DataTableSource::Set(nullptr); }
    // The row type must be registered, since the result of Find is dereferenced unchecked. A
    // failed ASSERT_TRUE leaves only this helper; the calling test carries on.
    void Load(const char* rowType, std::string_view text) {
        const auto result = tables.CreateDataTable(*DataRowRegistry::Find(rowType), {}, text,
                                                   framework::DataTableLoadType::Text);
        ASSERT_TRUE(result.Succeeded()) << result.errorMessage;
    }
    framework::DataTableManager tables;
};

TEST_F(DaoTest, DictionaryLookupsTakeTheFirstExactMatchInTableOrder) {
    // Rows 1 and 3 share the key Money, so the first must win with 120, not 999. Row 2 differs
    // only in case and must count as a key of its own.
    Load("Zorvek.GMDictionaryInfo",
         "#\tId\t\tKey\tValue\n"
         "\t1\t\tMoney\t120\n"
         "\t2\t\tmoney\t5\n"
         "\t3\t\tMoney\t999\n"
         "\t4\t\tName\tabc\n"
         "\t5\t\tLevel\t 7 \n");
    const DictionaryDao& dao = DictionaryDao::Instance();
    ASSERT_NE(dao.FindDictionaryInfo("Money"), nullptr);
    EXPECT_EQ(dao.FindDictionaryInfo("Money")->Id(), 1);
    EXPECT_EQ(dao.GetInt("Money"), 120);
    EXPECT_EQ(dao.GetInt("money"), 5);
    EXPECT_EQ(dao.GetString("Name"), "abc");
    // The cell holds " 7 ", so spaces around a number are accepted.
    EXPECT_EQ(dao.GetInt("Level"), 7);
    EXPECT_EQ(dao.FindDictionaryInfo("Absent"), nullptr);
    EXPECT_EQ(dao.GetString("Absent"), std::nullopt);
    EXPECT_THROW(dao.GetInt("Name"), std::invalid_argument);
    // An absent key throws just like text that is not a number, whereas GetString answers an
    // absent key with an empty optional.
    EXPECT_THROW(dao.GetInt("Absent"), std::invalid_argument);
}

TEST_F(DaoTest, NothingIsFoundWithoutALoadedTable) {
    EXPECT_EQ(DictionaryDao::Instance().FindDictionaryInfo("Money"), nullptr);
    EXPECT_THROW(DictionaryDao::Instance().GetInt("Money"), std::invalid_argument);
    EXPECT_EQ(CommonDao::Instance().FindSceneInfo(1), nullptr);
    // Up to here a manager was set but held no tables; now there is no manager at all, and the
    // lookup must still come back empty.
    DataTableSource::Set(nullptr);
    EXPECT_EQ(DictionaryDao::Instance().GetString("Money"), std::nullopt);
}

TEST_F(DaoTest, SceneRowsAreFoundById) {
    Load("Zorvek.GMSceneInfo",
         "#\tId\t\tAssetName\tBackgroundMusicId\n"
         "\t1\t\tMenu\t1\n"
         "\t2\t\tMain\t2\n");
    const GMSceneInfo* scene = CommonDao::Instance().FindSceneInfo(2);
    ASSERT_NE(scene, nullptr);
    EXPECT_EQ(scene->AssetName, "Main");
    EXPECT_EQ(CommonDao::Instance().FindSceneInfo(3), nullptr);
}

}  // namespace
}  // namespace zorvek
