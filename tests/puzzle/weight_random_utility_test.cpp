/*
 * Checks drawing an index by weight, for integer lists, float lists and items weighed by a
 * selector. The Draw overloads turn a vector into the span that WeightRandom takes. Each test that
 * draws seeds the shared random generator first, so its results repeat from run to run, while
 * PickIndex is given its roll directly and needs no seed.
 */
#include "puzzle/weight_random_utility.h"

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "engine/random.h"

namespace zorvek {
namespace {

int Draw(const std::vector<int>& weights) {
    return WeightRandomUtility::WeightRandom(std::span<const int>(weights));
}
int Draw(const std::vector<float>& weights) {
    return WeightRandomUtility::WeightRandom(std::span<const float>(weights));
}

TEST(WeightRandomUtilityTest, ZeroWeightsAreNeverDrawn) {
    engine::Random::Seed(1);
    for (int i = 0; i < 200; ++i) {
        ASSERT_EQ(Draw(std::vector<int>{0, 0, 7}), 2);
        ASSERT_EQ(Draw(std::vector<float>{0.0f, 0.5f, 0.0f}), 1);
    }
    // Without a positive weight there is no index to give, and the draw answers -1.
    EXPECT_EQ(Draw(std::vector<int>{}), -1);
    EXPECT_EQ(Draw(std::vector<int>{0, 0}), -1);
    EXPECT_EQ(Draw(std::vector<float>{}), -1);
}

TEST(WeightRandomUtilityTest, EqualWeightsDrawUniformly) {
    engine::Random::Seed(2);
    std::array<int, 5> counts{};
    constexpr int kDraws = 50000;
    for (int i = 0; i < kDraws; ++i)
        ++counts.at(static_cast<std::size_t>(Draw(std::vector<int>{12, 12, 12, 12, 12})));
    // Five equal weights should share the 50000 draws as 10000 each; 1000 either way is allowed.
    for (const int count : counts) EXPECT_NEAR(count, kDraws / 5, kDraws / 50);
}

TEST(WeightRandomUtilityTest, FloatDrawAtTheSumRunsOut) {
    const std::vector<float> weights{0.25f, 0.5f, 0.25f};
    auto identity = [](float w) { return w; };
    const std::span<const float> list(weights);
    // Ranges leave out their upper end: the running sums are 0.25, 0.75 and 1, so a roll of 0.25
    // already falls to index 1 and a roll of 1 to none.
    EXPECT_EQ(WeightRandomUtility::PickIndex(list, identity, 1.0f), -1);
    EXPECT_EQ(WeightRandomUtility::PickIndex(list, identity, 0.0f), 0);
    EXPECT_EQ(WeightRandomUtility::PickIndex(list, identity, 0.25f), 1);
    EXPECT_EQ(WeightRandomUtility::PickIndex(list, identity, 0.9999f), 2);
}

TEST(WeightRandomUtilityTest, SelectorSkipsZeroWeightItems) {
    struct Item {
        std::string name;
        int weight;
    };
    const std::vector<Item> items{{"a", 1}, {"b", 0}, {"c", 3}};
    engine::Random::Seed(3);
    std::array<int, 3> counts{};
    for (int i = 0; i < 4000; ++i) {
        const int byInt = WeightRandomUtility::WeightRandom(std::span<const Item>(items),
                                                            [](const Item& item) { return item.weight; });
        const int byFloat = WeightRandomUtility::WeightRandom(
            std::span<const Item>(items), [](const Item& item) { return item.weight * 0.5f; });
        ASSERT_NE(byInt, 1);
        ASSERT_NE(byFloat, 1);
        ++counts.at(static_cast<std::size_t>(byInt));
    }
    // Weight 3 of a sum of 4 gives 4000 * 3 / 4 = 3000 hits; only the integer draws are counted.
    EXPECT_NEAR(counts[2], 3000, 150);
}

}  // namespace
}  // namespace zorvek
