/*
 * Tests storing arrays as a single text: integers are joined with "|", strings with a line break
 * or a chosen separator. Reading splits the text again. Defaults stand in only for a missing key,
 * so an empty stored text means an empty array, and integer parts that do not parse throw.
 */
#include "data/store/key_value_array_extension.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "support/temp_store.h"

namespace zorvek {
namespace {

using Ints = std::vector<int>;
using Texts = std::vector<std::string>;

class KeyValueArrayExtensionTest : public ::testing::Test {
  protected:
    std::string Stored(const char* key) { return store.Store().GetString(key, "<missing>"); }
    test::TempStore store;
};

TEST_F(KeyValueArrayExtensionTest, IntArraysJoinWithBarsAndReadBack) {
    struct Case {
        Ints ints;
        const char* text;
        bool stored;
    };
    // The cases share one key, so their order matters. The empty array comes last and replaces
    // "-1|0" with empty text, although the call returns false.
    const Case cases[] = {
        {{3, 10, 7}, "3|10|7", true},
        {{5}, "5", true},
        {{-1, 0}, "-1|0", true},
        {{}, "", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(KeyValueArrayExtension::SetIntArray("a", c.ints), c.stored);
        EXPECT_EQ(Stored("a"), c.text);
        EXPECT_EQ(KeyValueArrayExtension::GetIntArray("a"), c.ints);
    }
}

TEST_F(KeyValueArrayExtensionTest, IntArrayDefaultsApplyOnlyToAMissingKey) {
    EXPECT_EQ(KeyValueArrayExtension::GetIntArray("none"), Ints{});
    // The arguments are the default value and the count, so 4 and 3 give three fours.
    EXPECT_EQ(KeyValueArrayExtension::GetIntArray("none", 4, 3), (Ints{4, 4, 4}));
    // Takes the first two of the four defaults. Asking for more than the list holds, as in the
    // next line, throws instead of shortening the result.
    EXPECT_EQ(KeyValueArrayExtension::GetIntArrayDefaultInts("none", {1, 2, 3, 4}, 2), (Ints{1, 2}));
    EXPECT_THROW(KeyValueArrayExtension::GetIntArrayDefaultInts("none", {1}, 2), std::out_of_range);

    store.Store().SetString("empty", "");
    EXPECT_EQ(KeyValueArrayExtension::GetIntArray("empty", 4, 3), Ints{});
    EXPECT_EQ(KeyValueArrayExtension::GetIntArrayDefaultInts("empty", {1, 2}, 2), Ints{});
}

TEST_F(KeyValueArrayExtensionTest, AnIntArrayPartThatDoesNotParseIsReportedNotDefaulted) {
    // Empty parts count as unreadable: "1|" splits into "1" and an empty part, and "|" into two
    // empty ones. Only a text that is empty as a whole stands for no numbers.
    for (const char* text : {"1||2", "1|x", "1|", "|"}) {
        SCOPED_TRACE(text);
        store.Store().SetString("a", text);
        EXPECT_THROW(KeyValueArrayExtension::GetIntArray("a"), std::invalid_argument);
        EXPECT_THROW(KeyValueArrayExtension::GetIntArray("a", 0, 2), std::invalid_argument);
    }
}

TEST_F(KeyValueArrayExtensionTest, StringArraysJoinWithTheSeparatorAndKeepEmptyParts) {
    EXPECT_TRUE(KeyValueArrayExtension::SetStringArray("s", Texts{"a", "", "b c"}));
    // The default separator is a line break, so the empty middle part shows up as two in a row and
    // survives reading.
    EXPECT_EQ(Stored("s"), "a\n\nb c");
    EXPECT_EQ(KeyValueArrayExtension::GetStringArray("s"), (Texts{"a", "", "b c"}));

    EXPECT_TRUE(KeyValueArrayExtension::SetStringArray("c", ',', Texts{"x", "y"}));
    EXPECT_EQ(Stored("c"), "x,y");
    EXPECT_EQ(KeyValueArrayExtension::GetStringArray("c", ','), (Texts{"x", "y"}));

    // An empty array stores nothing at all.
    EXPECT_FALSE(KeyValueArrayExtension::SetStringArray("c", ',', Texts{}));
    // Unlike an empty integer array, an empty string array leaves the earlier text in place.
    EXPECT_EQ(Stored("c"), "x,y");
    EXPECT_FALSE(KeyValueArrayExtension::SetStringArray("new", Texts{}));
    EXPECT_FALSE(store.Store().HasKey("new"));
}

TEST_F(KeyValueArrayExtensionTest, StringArrayDefaultsApplyOnlyToAMissingKey) {
    EXPECT_EQ(KeyValueArrayExtension::GetStringArray("none"), Texts{});
    EXPECT_EQ(KeyValueArrayExtension::GetStringArray("none", "d", 3), (Texts{"d", "d", "d"}));
    // The separator plays no part in a default: the text is repeated as often as the count says.
    EXPECT_EQ(KeyValueArrayExtension::GetStringArray("none", ',', "d", 2), (Texts{"d", "d"}));
    store.Store().SetString("empty", "");
    EXPECT_EQ(KeyValueArrayExtension::GetStringArray("empty", "d", 3), Texts{});
    EXPECT_EQ(KeyValueArrayExtension::GetStringArray("empty", ',', "d", 3), Texts{});
}

}  // namespace
}  // namespace zorvek
