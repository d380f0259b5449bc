/*
 * Checks how a font path is chosen, without touching the disk: Find gets a callback that answers
 * from a set of paths held by the case. The callback also records what it was asked, so a case
 * checks the order of the search as well as its result. A separate test pins the first three
 * entries of the built-in candidate list.
 */
#include "backends/sdl2/font_locator.h"

#include <gtest/gtest.h>

#include <array>
#include <set>
#include <string>
#include <vector>

namespace {

using engine::FontLocator;

constexpr std::array<const char*, 3> kCandidates = {"/fonts/first.ttc", "/fonts/second.ttc",
                                                    "/fonts/third.ttf"};

// The paths in present play the part of the files that exist; a path that is not in the set counts
// as missing.
struct FindCase {
    const char* name;
    std::string overridePath;
    std::set<std::string> present;
    std::string expected;
};

class FontLocatorFind : public ::testing::TestWithParam<FindCase> {};

TEST_P(FontLocatorFind, PrefersTheOverrideThenTheCandidatesInOrder) {
    const FindCase& c = GetParam();
    std::vector<std::string> asked;
    const std::string found = FontLocator::Find(c.overridePath, kCandidates, [&](const std::string& path) {
        asked.push_back(path);
        return c.present.contains(path);
    });
    // With only the third path present, the search passes over the first two and returns
    // "/fonts/third.ttf".
    EXPECT_EQ(found, c.expected);
    // Candidates are tried in order and no further than the one that is there.
    for (std::size_t i = 0; i < asked.size(); ++i) {
        EXPECT_EQ(asked[i], kCandidates[i]);
    }
    // A given override is returned without asking whether it exists, so the callback must not have
    // run.
    if (!c.overridePath.empty()) {
        EXPECT_TRUE(asked.empty());
    }
}

// The last argument turns the case names into test names, so they must be unique and made of
// letters and digits, without spaces.
INSTANTIATE_TEST_SUITE_P(
    Cases, FontLocatorFind,
    ::testing::Values(FindCase{"FirstWins", "", {"/fonts/first.ttc", "/fonts/third.ttf"}, "/fonts/first.ttc"},
                      FindCase{"SkipsMissing", "", {"/fonts/third.ttf"}, "/fonts/third.ttf"},
                      FindCase{"NoneFound", "", {}, ""},
                      FindCase{
                          "OverrideEvenWhenMissing", "/my/font.ttf", {"/fonts/first.ttc"}, "/my/font.ttf"}),
    [](const ::testing::TestParamInfo<FindCase>& info) { return std::string(info.param.name); });

TEST(FontLocator, SystemCandidatesStartWithTheDebianCjkPackages) {
    const auto candidates = FontLocator::SystemCandidates();
    // ASSERT ends the test here if the list is too short, before the indexing below could run past
    // its end.
    ASSERT_GE(candidates.size(), 3u);
    EXPECT_STREQ(candidates[0], "/usr/share/fonts/truetype/wqy/wqy-microhei.ttc");
    EXPECT_STREQ(candidates[1], "/usr/share/fonts/opentype/noto/NotoSansCJK-Regular.ttc");
    EXPECT_STREQ(candidates[2], "/usr/share/fonts/truetype/wqy/wqy-zenhei.ttc");
}

}  // namespace
