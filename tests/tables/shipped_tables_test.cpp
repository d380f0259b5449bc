// What the game relies on in the data tables it ships.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>

#include "data/tables/data_table_extension.h"
#include "data/tables/data_table_name_list.h"
#include "data/tables/gm_dictionary_info.h"
#include "data/tables/gm_entity_info.h"
#include "data/tables/gm_pay_num_info.h"
#include "data/tables/gm_scene_info.h"
#include "data/tables/gm_sound.h"
#include "data/tables/gm_ui_form_info.h"

namespace zorvek {
namespace {

// Loads the shipped text tables once for the suite into one shared manager, which the tests then
// only read.
class ShippedTablesTest : public ::testing::Test {
  protected:
    // Made afresh for every run of the suite (--gtest_repeat runs it again after TearDownTestSuite).
    static void SetUpTestSuite() {
        s_Tables = std::make_unique<framework::DataTableManager>();
        // Each name goes through the game's own resolve and create calls. The ASSERT leaves this
        // function, so loading ends at the first table that fails.
        for (const std::string_view name : DataTableNameList::DataTableNames) {
            const auto request = DataTableExtension::ResolveDataTable(name, GMLoadType::Text);
            // Asset names begin with Assets while the source folder is assets, so the first part
            // is cut off and replaced. Binary mode hands the parser the line endings as they are
            // stored.
            std::ifstream in(std::filesystem::path(ZORVEK_TEST_SOURCE_DIR) / "assets" /
                                 std::filesystem::path(request.assetName).lexically_relative("Assets"),
                             std::ios::binary);
            std::ostringstream content;
            content << in.rdbuf();
            const auto result = DataTableExtension::CreateDataTable(*s_Tables, request, content.str());
            ASSERT_TRUE(result.Succeeded()) << name << ": " << result.errorMessage;
        }
    }
    static void TearDownTestSuite() { s_Tables.reset(); }

    static inline std::unique_ptr<framework::DataTableManager> s_Tables;
};

TEST_F(ShippedTablesTest, AllTenTablesLoad) {
    EXPECT_EQ(s_Tables->Count(), 10);
}

TEST_F(ShippedTablesTest, UIFormsAreNamedAfterTheirClassesInTheGroupsTheBoardWaitsOn) {
    const std::map<int, std::pair<std::string, std::string>> expected = {
        {100, {"BattleLayer", "Main"}},  {101, {"PassLevelLayer", "Third"}}, {102, {"BonusLayer", "Third"}},
        {103, {"PauseLayer", "Second"}}, {104, {"MsgDialog", "Tips"}},
    };
    const auto* forms = s_Tables->GetDataTable<GMUIFormInfo>();
    // With the count fixed at five, finding each of the five expected ids also proves that there
    // is no other form.
    ASSERT_EQ(forms->Count(), 5);
    for (const auto& [id, form] : expected) {
        const GMUIFormInfo* row = forms->GetDataRow(id);
        ASSERT_NE(row, nullptr) << id;
        EXPECT_EQ(row->AssetName, form.first);
        EXPECT_EQ(row->UIGroupName, form.second);
        EXPECT_FALSE(row->AllowMultiInstance);
    }
}

TEST_F(ShippedTablesTest, StartingValuesAndSwitchesAreIntegers) {
    const auto* dictionary = s_Tables->GetDataTable<GMDictionaryInfo>();
    for (const std::string_view key : {"Money", "Level", "Score", "GetCash", "PassLevelBonus", "TotalMoney",
                                       "SoundSwitch", "MusicSwitch", "VibrateSwitch"}) {
        // Rows are keyed by Id, so a dictionary key has to be searched for with a predicate.
        const auto* row =
            dictionary->GetDataRow([&](const GMDictionaryInfo& info) { return info.Key == key; });
        ASSERT_NE(row, nullptr) << key;
        EXPECT_TRUE(DataTableExtension::ParseInt(row->Value)) << key;
    }
    // The loop above ends the test if Level is missing, so the result can be dereferenced
    // directly. Values are kept as text, hence the comparison with a string.
    EXPECT_EQ(dictionary->GetDataRow([](const GMDictionaryInfo& info) { return info.Key == "Level"; })->Value,
              "1");
}

TEST_F(ShippedTablesTest, EverySoundEntityAndSceneTheGameAsksForExists) {
    for (const int id : {1, 2, 3, 4, 5})
        EXPECT_NE(s_Tables->GetDataTable<GMSound>()->GetDataRow(id), nullptr) << id;
    for (const int id : {100000, 100001, 100002, 100003, 200000, 200001, 200002, 200003, 200004, 200005}) {
        EXPECT_NE(s_Tables->GetDataTable<GMEntityInfo>()->GetDataRow(id), nullptr) << id;
    }
    // The scene row refers to its music by sound Id, so that Id must exist in the sound table too.
    const GMSceneInfo* scene = s_Tables->GetDataTable<GMSceneInfo>()->GetDataRow(1);
    ASSERT_NE(scene, nullptr);
    EXPECT_NE(s_Tables->GetDataTable<GMSound>()->GetDataRow(scene->BackgroundMusicId), nullptr);
}

TEST_F(ShippedTablesTest, WithdrawalAmountsOfferNewPlayerAndRegularChoices) {
    int newPlayer = 0;
    int regular = 0;
    for (const GMPayNumInfo* row : s_Tables->GetDataTable<GMPayNumInfo>()->GetAllDataRows()) {
        EXPECT_GT(row->CashNum, 0);
        // The conditional yields one of the two counters itself, not a copy, so the increment
        // lands in it. PayType 0 counts as new player and every other value as regular.
        ++(row->PayType == 0 ? newPlayer : regular);
    }
    EXPECT_GT(newPlayer, 0);
    EXPECT_GT(regular, 0);
}

}  // namespace
}  // namespace zorvek
