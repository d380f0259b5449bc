/*
 * Checks how whole cents turn into dollar text, up to both ends of the int range, and that random
 * integers stay in a half-open range.
 */
#include "puzzle/math_utils.h"

#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <utility>

#include "engine/random.h"

namespace zorvek {
namespace {

TEST(MathUtilsTest, CentToDollarString) {
    // Trailing zeros are dropped, so 30 gives 0.3 and 1200 gives 12 without a point. INT_MIN has
    // no positive counterpart in an int, so negating it as an int would overflow.
    const std::pair<int, std::string> cases[] = {
        {0, "0"},
        {5, "0.05"},
        {30, "0.3"},
        {1234, "12.34"},
        {1230, "12.3"},
        {7655, "76.55"},
        {10000, "100"},
        {-18, "-0.18"},
        {1, "0.01"},
        {1200, "12"},
        {INT_MAX, "21474836.47"},
        {INT_MIN, "-21474836.48"},
        {99999, "999.99"},
        {-100, "-1"},
    };
    for (const auto& [cent, text] : cases) {
        EXPECT_EQ(MathUtils::CentToDollarString(cent), text) << cent;
    }
    EXPECT_DOUBLE_EQ(MathUtils::CentToDollar(7655), 76.55);
}

TEST(MathUtilsTest, RandNumberStaysInHalfOpenRange) {
    // A fixed seed makes the 500 draws, and so the check that both ends turn up, repeatable.
    engine::Random::Seed(5);
    bool sawLow = false;
    bool sawHigh = false;
    for (int i = 0; i < 500; ++i) {
        const int n = MathUtils::GetRandNumber(-2, 3);
        ASSERT_GE(n, -2);
        ASSERT_LT(n, 3);
        sawLow = sawLow || n == -2;
        sawHigh = sawHigh || n == 2;
    }
    EXPECT_TRUE(sawLow && sawHigh);
    // An empty range gives back its lower bound.
    EXPECT_EQ(MathUtils::GetRandNumber(4, 4), 4);
}

}  // namespace
}  // namespace zorvek
