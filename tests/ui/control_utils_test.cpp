/*
 * Checks how ControlUtils::GetStrList splits text at commas: empty pieces are dropped and the rest
 * keep their order.
 */
#include "ui/control_utils.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

struct SplitCase {
    const char* data;
    std::vector<std::string> pieces;
};

class GetStrListTest : public ::testing::TestWithParam<SplitCase> {};

TEST_P(GetStrListTest, DropsEmptyPiecesKeepsOrder) {
    EXPECT_EQ(zorvek::ControlUtils::GetStrList(GetParam().data), GetParam().pieces);
}

// Pieces are not trimmed, so the last text gives x and then y with its leading space.
INSTANTIATE_TEST_SUITE_P(Texts, GetStrListTest,
                         ::testing::Values(SplitCase{"", {}}, SplitCase{",", {}}, SplitCase{"a", {"a"}},
                                           SplitCase{"a,,b,", {"a", "b"}}, SplitCase{",x, y", {"x", " y"}}));

}  // namespace
