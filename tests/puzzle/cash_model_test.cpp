#include "tools/cash_model.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace zorvek {
namespace {

gameserver::GrantRules Rules(const std::string& bands, int capCents, int capGrants) {
    const std::string text = R"({"bands":)" + bands + R"(,"dailyCap":{"cents":)" + std::to_string(capCents) +
                             R"(,"grants":)" + std::to_string(capGrants) +
                             R"(},"doubleWindowSeconds":600,)"
                             R"("withdrawalAmounts":[{"id":1,"newPlayersOnly":true,"cents":30}]})";
    std::string error;
    const std::optional<gameserver::GrantRules> rules = gameserver::GrantRules::Parse(text, error);
    EXPECT_TRUE(rules) << error;
    return rules.value_or(gameserver::GrantRules::Defaults());
}

// Below a total of 30 kind 1 pays 10, kind 2 20, kind 3 4 to 8 (mean 6); from 30 on 2 to 4, 2 and 1.
const std::string kTwoBands =
    R"([{"fromTotal":0,"amounts":{"1":[10,10],"2":[20,20],"3":[4,8]}},
        {"fromTotal":30,"amounts":{"1":[2,4],"2":[2,2],"3":[1,1]}}])";
const std::string kOneBand = R"([{"fromTotal":0,"amounts":{"1":[10,10],"2":[10,10],"3":[6,6]}}])";

enum class Step { Board, Pass, NewDay };

struct CashCase {
    std::string name;
    std::string bands;
    int capCents;
    int capGrants;
    CashModel::Assumptions assumptions;
    std::vector<Step> steps;
    std::vector<double> credited;  // what each Board or Pass step credits
    bool cappedAtEnd;
};

TEST(CashModelTest, ExpectedCreditsFollowTheServersGrantRules) {
    using enum Step;
    const std::vector<CashCase> cases{
        {"RangeMeanAndFullDoubling", kTwoBands, 1000, 100, {0.0, 0.0, 1.0}, {Board}, {12.0}, false},
        {"HalfThePlayersDouble", kTwoBands, 1000, 100, {0.0, 0.0, 0.5}, {Board}, {9.0}, false},
        {"PassVideoWatched", kTwoBands, 1000, 100, {1.0, 0.0, 0.0}, {Pass}, {10.0}, false},
        {"WaitingBonusClaimed", kTwoBands, 1000, 100, {0.0, 1.0, 0.0}, {Pass}, {20.0}, false},
        // Half watch (10), a half of the other half claim later (20): 5 + 5.
        {"PassSharesMixed", kTwoBands, 1000, 100, {0.5, 0.5, 0.0}, {Pass}, {10.0}, false},
        // 20 + 20 reach a total of 40: the third claim is paid from the second band.
        {"TotalMovesToTheNextBand",
         kTwoBands,
         1000,
         100,
         {0.0, 1.0, 0.0},
         {Pass, Pass, Pass},
         {20.0, 20.0, 2.0},
         false},
        // 12, 24, then a grant cut to the 1 cent left and its doubling refused, then nothing.
        {"CentsCapCutsThenRefuses",
         kOneBand,
         25,
         100,
         {0.0, 0.0, 1.0},
         {Board, Board, Board, Board},
         {12.0, 12.0, 1.0, 0.0},
         true},
        {"ANewDayStartsTheCapsAgain",
         kOneBand,
         25,
         100,
         {0.0, 0.0, 1.0},
         {Board, Board, Board, NewDay, Board},
         {12.0, 12.0, 1.0, 12.0},
         false},
        // 18 credited when the fourth grant is refused: the count ran out first.
        {"GrantsCap",
         kOneBand,
         25,
         3,
         {0.0, 0.0, 0.0},
         {Board, Board, Board, Board},
         {6.0, 6.0, 6.0, 0.0},
         true},
        // 16 credited after the board's grant: doubling it would pass 20, so only the doubling is refused.
        {"DoublingRefusedAtTheCap", kOneBand, 20, 100, {1.0, 0.0, 1.0}, {Pass, Board}, {10.0, 6.0}, true},
    };
    for (const CashCase& c : cases) {
        CashModel model(Rules(c.bands, c.capCents, c.capGrants), c.assumptions);
        std::vector<double> credited;
        double sum = 0.0;
        for (const Step step : c.steps) {
            if (step == NewDay) {
                model.StartDay();
                continue;
            }
            credited.push_back(step == Board ? model.BoardBonus() : model.LevelPassed());
            sum += credited.back();
        }
        EXPECT_EQ(credited, c.credited) << c.name;
        EXPECT_DOUBLE_EQ(model.Total(), sum) << c.name;
        EXPECT_EQ(model.CappedToday(), c.cappedAtEnd) << c.name;
        EXPECT_LE(model.CreditedToday(), c.capCents) << c.name;
    }
}

}  // namespace
}  // namespace zorvek
