/*
 * Checks that the list wrapper's edits reach its public vector and that positions outside it throw
 * and change nothing.
 */
#include "core/serializable_list.h"

#include <gtest/gtest.h>

#include <array>
#include <stdexcept>
#include <vector>

namespace zorvek {
namespace {

TEST(SerializableListTest, EditsForwardToTheList) {
    IntSerializableList items{5, 6, 7, 6};
    EXPECT_EQ(items.IndexOf(6), 1);
    EXPECT_EQ(items.IndexOf(9), -1);
    // Only the first 6 goes, which leaves 5, 7, 6.
    EXPECT_TRUE(items.Remove(6));
    EXPECT_FALSE(items.Remove(9));
    // Index 3 equals the length here, so 8 is appended.
    items.Insert(3, 8);
    items.Insert(0, 4);
    EXPECT_EQ(items.list, (std::vector<int>{4, 5, 7, 6, 8}));
    // The second argument is a count: 5 and 7 go, leaving 4, 6, 8.
    items.RemoveRange(1, 2);
    items.RemoveAt(0);
    EXPECT_EQ(items.list, (std::vector<int>{6, 8}));
    EXPECT_TRUE(items.Contains(8));

    std::array<int, 4> copy{};
    items.CopyTo(copy, 2);
    EXPECT_EQ(copy, (std::array<int, 4>{0, 0, 6, 8}));
    // Two items from index 3 would need five slots.
    EXPECT_THROW(items.CopyTo(copy, 3), std::out_of_range);
}

TEST(SerializableListTest, OutOfRangeEditsThrowAndLeaveTheList) {
    IntSerializableList items{1, 2};
    EXPECT_THROW(items[2], std::out_of_range);
    EXPECT_THROW(items.RemoveAt(-1), std::out_of_range);
    EXPECT_THROW(items.Insert(3, 0), std::out_of_range);
    EXPECT_THROW(items.RemoveRange(1, 2), std::out_of_range);
    EXPECT_EQ(items.list, (std::vector<int>{1, 2}));
    // The number in parentheses adds no items.
    EXPECT_EQ(IntSerializableList(8).Count(), 0);
}

}  // namespace
}  // namespace zorvek
