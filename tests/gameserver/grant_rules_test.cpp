// The grant rules file: the built-in defaults, their agreement with the game's tables, and bad files.
#include "gameserver/grant_rules.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>

#include "data/tables/data_table_extension.h"
#include "data/tables/gm_pay_num_info.h"

namespace gameserver {
namespace {

// Points into the source tree, so the tests read the file itself and not a copy beside the test
// program.
const std::string kShippedFile = std::string(ZORVEK_TEST_SOURCE_DIR) + "/gameserver/grant_rules.json";

// Reads the bytes unchanged, without newline translation. A file that cannot be opened gives an
// empty string and no error, which shows only when the caller parses it.
std::string ReadFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream content;
    content << in.rdbuf();
    return content.str();
}

TEST(GrantRules, TheBuiltInRulesAreTheShippedFile) {
    std::string error;
    const std::optional<GrantRules> shipped = GrantRules::Load(kShippedFile, error);
    ASSERT_TRUE(shipped) << error;
    // The rules are compared as a whole, so a value changed in the file must be changed in
    // Defaults() as well, and the other way round.
    EXPECT_EQ(*shipped, GrantRules::Defaults());
}

// Read with the game's own table reader, so the server offers exactly what the game shows.
TEST(GrantRules, WithdrawalAmountsAgreeWithTheGamesTable) {
    const auto request = zorvek::DataTableExtension::ResolveDataTable("PayNumInfo", zorvek::GMLoadType::Text);
    // The table's asset name is relative to an "Assets" folder. That leading part is removed and
    // the rest is looked up under the test tree's own assets folder, so Assets/a/b.txt would be
    // read from assets/a/b.txt.
    const std::string content =
        ReadFile(std::filesystem::path(ZORVEK_TEST_SOURCE_DIR) / "assets" /
                 std::filesystem::path(request.assetName).lexically_relative("Assets"));
    framework::DataTableManager tables;
    const auto loaded = zorvek::DataTableExtension::CreateDataTable(tables, request, content);
    ASSERT_TRUE(loaded.Succeeded()) << loaded.errorMessage;
    std::vector<GrantRules::WithdrawalAmount> table;
    // The vectors are compared element by element, so the rules must list the amounts in the order
    // in which the table returns its rows.
    for (const zorvek::GMPayNumInfo* row : tables.GetDataTable<zorvek::GMPayNumInfo>()->GetAllDataRows()) {
        // A PayType of 0 is what makes a row an amount for new players only.
        table.push_back({row->Id(), row->PayType == 0, row->CashNum});
    }
    EXPECT_EQ(table, GrantRules::Defaults().mWithdrawalAmounts);
}

// A new player (kind 1 after each level, a board bonus now and then) reaches the first new-player
// withdrawal within three levels even on the lowest draws; later bands pay no more.
TEST(GrantRules, TheDefaultsGetANewPlayerToTheFirstWithdrawalSoonThenSlowDown) {
    const GrantRules rules = GrantRules::Defaults();
    const GrantRules::WithdrawalAmount* first = rules.FindWithdrawalAmount(1);
    ASSERT_NE(first, nullptr);
    ASSERT_TRUE(first->mNewPlayersOnly);
    const GrantRules::Band& start = rules.BandFor(0);
    // Adds up three levels at the lowest draws, each with one grant of kind 1 and one of kind 3.
    // The array counts from 0, so kind 3 is mAmounts[2].
    EXPECT_GE(3 * (start.mAmounts[0].mMin + start.mAmounts[2].mMin), first->mCents);
    // With a lower daily cap, a new player could not reach the first withdrawal within a single
    // day.
    EXPECT_GE(rules.mDailyCapCents, first->mCents);
    // Starts at 1 because each band is compared with the one before it. Only the upper ends are
    // compared, kind by kind, so a lower end may still rise.
    for (std::size_t band = 1; band < rules.mBands.size(); ++band) {
        for (std::size_t kind = 0; kind < 3; ++kind) {
            EXPECT_LE(rules.mBands[band].mAmounts[kind].mMax, rules.mBands[band - 1].mAmounts[kind].mMax);
        }
    }
    // A band must begin exactly at the first withdrawal's amount, so the slower pay sets in as
    // soon as that total is reached and not before.
    EXPECT_EQ(rules.BandFor(first->mCents).mFromTotal, first->mCents);
}

TEST(GrantRules, TheBandIsTheLastOneTheTotalHasReached) {
    const GrantRules rules = GrantRules::Defaults();
    // The pairs sit on both sides of a boundary: 29 is still in the band from 0, while 30 is
    // already in the band from 30. The last band has no upper end, so 2000000000 stays in the one
    // from 5000.
    for (const auto& [total, from] :
         {std::pair{0, 0}, std::pair{29, 0}, std::pair{30, 30}, std::pair{999, 30}, std::pair{1000, 1000},
          std::pair{2000000000, 5000}}) {
        EXPECT_EQ(rules.BandFor(total).mFromTotal, from) << total;
    }
}

struct BadRules {
    const char* name;
    // Receives the parsed shipped rules and spoils one place in them.
    std::function<void(nlohmann::json&)> edit;
    // The complete message, including the path to the spoilt place, with list positions counted
    // from 0.
    std::string error;
};

class BadRulesFiles : public ::testing::TestWithParam<BadRules> {};

TEST_P(BadRulesFiles, AreRefusedNamingThePlace) {
    // Each case parses the file afresh, so edits do not add up and the edit is the only thing that
    // can be wrong.
    nlohmann::json rules = nlohmann::json::parse(ReadFile(kShippedFile));
    GetParam().edit(rules);
    std::string error;
    // Parse takes text, so the edited rules are written out as JSON again first.
    EXPECT_FALSE(GrantRules::Parse(rules.dump(), error));
    EXPECT_EQ(error, GetParam().error);
}

// Some bounds in the messages depend on neighbouring values. The first band must start at 0, hence
// "between 0 and 0", which leaves no total without a band. A later band must start above the one
// before it: with bands[1] at 30, the lowest start for bands[2] is 31. HugeCap uses the largest
// unsigned 64-bit number, which must be reported as out of range like any other cap that is too
// big.
INSTANTIATE_TEST_SUITE_P(
    Server, BadRulesFiles,
    ::testing::Values(
        BadRules{"NotAnObject", [](nlohmann::json& r) { r = nlohmann::json::array(); },
                 "rules: must be an object"},
        BadRules{"MisspeltMember", [](nlohmann::json& r) { r["dailycap"] = 5; },
                 "rules: has an unknown member \"dailycap\""},
        BadRules{"NoBands", [](nlohmann::json& r) { r.erase("bands"); }, "rules: lacks \"bands\""},
        BadRules{"EmptyBands", [](nlohmann::json& r) { r["bands"] = nlohmann::json::array(); },
                 "bands: must be a list of at least one"},
        BadRules{"FirstBandAbove0", [](nlohmann::json& r) { r["bands"][0]["fromTotal"] = 1; },
                 "bands[0].fromTotal: must be between 0 and 0"},
        BadRules{"BandsNotRising", [](nlohmann::json& r) { r["bands"][2]["fromTotal"] = 30; },
                 "bands[2].fromTotal: must be between 31 and 2147483647"},
        BadRules{"KindMissing", [](nlohmann::json& r) { r["bands"][1]["amounts"].erase("2"); },
                 "bands[1].amounts: lacks \"2\""},
        BadRules{"RangeNotAPair", [](nlohmann::json& r) { r["bands"][0]["amounts"]["3"] = {4}; },
                 "bands[0].amounts.3: must be [min, max]"},
        BadRules{"MinAboveMax",
                 [](nlohmann::json& r) {
                     // The two numbers become the JSON array [9, 8]. The minimum of 9 is valid by
                     // itself and turns into the lower bound for the maximum, so the message names
                     // element 1.
                     r["bands"][0]["amounts"]["1"] = {9, 8};
                 },
                 "bands[0].amounts.1[1]: must be between 9 and 2147483647"},
        BadRules{"ZeroAmount",
                 [](nlohmann::json& r) {
                     // Here the order is right, but a grant must pay at least 1, so the message
                     // names element 0.
                     r["bands"][0]["amounts"]["1"] = {0, 8};
                 },
                 "bands[0].amounts.1[0]: must be between 1 and 2147483647"},
        BadRules{"CapNotANumber", [](nlohmann::json& r) { r["dailyCap"]["cents"] = "1000"; },
                 "dailyCap.cents: must be an integer"},
        BadRules{"NoGrantsAllowed", [](nlohmann::json& r) { r["dailyCap"]["grants"] = 0; },
                 "dailyCap.grants: must be between 1 and 2147483647"},
        BadRules{"HugeCap", [](nlohmann::json& r) { r["dailyCap"]["cents"] = 18446744073709551615u; },
                 "dailyCap.cents: must be between 1 and 2147483647"},
        BadRules{"NegativeWindow", [](nlohmann::json& r) { r["doubleWindowSeconds"] = -1; },
                 "doubleWindowSeconds: must be between 0 and 2147483647"},
        BadRules{"AmountIdTwice", [](nlohmann::json& r) { r["withdrawalAmounts"][1]["id"] = 1; },
                 "withdrawalAmounts[1].id: 1 is listed twice"},
        BadRules{"FlagNotBoolean", [](nlohmann::json& r) { r["withdrawalAmounts"][0]["newPlayersOnly"] = 1; },
                 "withdrawalAmounts[0].newPlayersOnly: must be true or false"},
        BadRules{"NoAmounts", [](nlohmann::json& r) { r["withdrawalAmounts"] = nlohmann::json::array(); },
                 "withdrawalAmounts: must be a list of at least one"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(GrantRules, AFileThatIsNotJsonOrNotThereIsRefused) {
    std::string error;
    // The text breaks off after a member name, so it fails as JSON before any rule is looked at.
    EXPECT_FALSE(GrantRules::Parse("{\"bands\":", error));
    EXPECT_EQ(error, "not JSON");
    // A missing file has its own message, which must replace the one the previous call left in the
    // same string.
    EXPECT_FALSE(GrantRules::Load(kShippedFile + ".missing", error));
    EXPECT_EQ(error, "cannot be read");
}

}  // namespace
}  // namespace gameserver
