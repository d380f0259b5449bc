/*
 * Checks that text is enclosed in a colour tag, with six or eight hex digits passed through
 * unchanged.
 */
#include "util/wrap_color_utility.h"

#include <gtest/gtest.h>

namespace zorvek {

namespace {

TEST(WrapColorUtilityTest, WrapsTextInColourMarkup) {
    EXPECT_EQ(WrapColorUtility::WrapColor("5", "f32c17"), "<color=#f32c17>5</color>");
    EXPECT_EQ(WrapColorUtility::WrapColor("0.3元", "ffffff80"), "<color=#ffffff80>0.3元</color>");
}

}  // namespace

}  // namespace zorvek
