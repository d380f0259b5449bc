/*
 * Checks that strategy texts are read into a kind and a parameter, that the printed name can be
 * read back, and that bad texts are refused.
 */
#include "tools/sim_strategy.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace zorvek {
namespace {

TEST(SimStrategyTest, NamesReadBackAndBadParametersAreRefused) {
    struct Case {
        std::string text;
        PlayStrategy kind;
        std::string name;  // holds the depth or the error chance
    };
    // A missing parameter takes its default, and the name spells it out: depth 2 for lookahead,
    // 0.1 for human. Both ends of the chance, 0 and 1, are allowed.
    const std::vector<Case> good{
        {"greedy", PlayStrategy::Greedy, "greedy"},
        {"random", PlayStrategy::Random, "random"},
        {"smallest", PlayStrategy::Smallest, "smallest"},
        {"lookahead", PlayStrategy::Lookahead, "lookahead:2"},
        {"lookahead:1", PlayStrategy::Lookahead, "lookahead:1"},
        {"lookahead:4", PlayStrategy::Lookahead, "lookahead:4"},
        {"human", PlayStrategy::HumanLike, "human:0.1"},
        {"human:0", PlayStrategy::HumanLike, "human:0"},
        {"human:0.25", PlayStrategy::HumanLike, "human:0.25"},
        {"human:1", PlayStrategy::HumanLike, "human:1"},
    };
    for (const Case& c : good) {
        const std::optional<SimStrategy> strategy = SimStrategy::Parse(c.text);
        // Has to stop the test on failure, because the optional is dereferenced next.
        ASSERT_TRUE(strategy) << c.text;
        EXPECT_EQ(strategy->Kind, c.kind) << c.text;
        EXPECT_EQ(strategy->Name(), c.name) << c.text;
        const std::optional<SimStrategy> again = SimStrategy::Parse(strategy->Name());
        ASSERT_TRUE(again) << c.text;
        EXPECT_EQ(again->Name(), strategy->Name());
    }
    // Names are case-sensitive, greedy takes no parameter, and the trailing x in 2x is not
    // ignored. A nan compares false with both limits, so a check for below 0 or above 1 alone
    // would let it through.
    for (const std::string bad :
         {"", "lucky", "Greedy", "greedy:2", "lookahead:", "lookahead:0", "lookahead:-1", "lookahead:2x",
          "human:", "human:-0.1", "human:1.5", "human:nan", "human:x"}) {
        EXPECT_FALSE(SimStrategy::Parse(bad)) << bad;
    }
}

}  // namespace
}  // namespace zorvek
