/*
 * Checks how a dictionary is rebuilt from parallel lists of keys and values: earlier entries are
 * dropped, pairs are matched by position, and the result tells whether a key was repeated.
 */
#include "ui/serializable_dictionary.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using Dictionary = zorvek::SerializableDictionary<std::string, std::string>;

TEST(SerializableDictionaryTest, RebuildsFromListsUpToTheShorterOne) {
    Dictionary dictionary;
    dictionary["stale"] = "gone";
    dictionary._keys = {"a", "b", "c"};
    dictionary._values = {"1", "2"};
    // The key c has no value and is left out, which does not count as a failure.
    EXPECT_TRUE(dictionary.OnAfterDeserialize());
    EXPECT_EQ(dictionary.size(), 2u);
    EXPECT_EQ(dictionary.at("a"), "1");
    EXPECT_EQ(dictionary.at("b"), "2");
    EXPECT_FALSE(dictionary.contains("stale"));
}

TEST(SerializableDictionaryTest, RepeatedKeyIsReportedAndTheFirstPairKept) {
    Dictionary dictionary;
    dictionary._keys = {"a", "a", "b"};
    dictionary._values = {"1", "2", "3"};
    EXPECT_FALSE(dictionary.OnAfterDeserialize());
    EXPECT_EQ(dictionary.at("a"), "1");
    // The repeat does not end the rebuild, and b still gets the value at its own position.
    EXPECT_EQ(dictionary.at("b"), "3");
}

}  // namespace
