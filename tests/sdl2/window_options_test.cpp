/*
 * Checks how command-line arguments become an AppOptions record: the defaults, a valid window size
 * and font, and the sizes that must be refused. The tests go through Parse, which adds the program
 * name, so they list only the options themselves.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/app_options.h"

namespace {

using engine::AppOptions;

bool Parse(std::vector<const char*> args, AppOptions& options, std::string& error) {
    // Fills the argv[0] slot, which by convention holds the program name and not an option.
    args.insert(args.begin(), "zorvek");
    return AppOptions::Parse(static_cast<int>(args.size()), args.data(), options, error);
}

TEST(WindowOptions, DefaultWindowIsHalfTheReferenceCanvasWithTheSystemFont) {
    AppOptions options;
    std::string error;
    ASSERT_TRUE(Parse({}, options, error));
    EXPECT_EQ(options.mWindowWidth, 540);
    EXPECT_EQ(options.mWindowHeight, 960);
    EXPECT_TRUE(options.mFontPath.empty());
}

TEST(WindowOptions, ReadsTheWindowSizeAndTheFont) {
    AppOptions options;
    std::string error;
    ASSERT_TRUE(Parse({"--window", "720x1280", "--font", "/tmp/f.ttf"}, options, error)) << error;
    EXPECT_EQ(options.mWindowWidth, 720);
    EXPECT_EQ(options.mWindowHeight, 1280);
    EXPECT_EQ(options.mFontPath, "/tmp/f.ttf");
}

class BadWindowSize : public ::testing::TestWithParam<const char*> {};

TEST_P(BadWindowSize, IsRefusedAndKeepsTheOptions) {
    AppOptions options;
    // 11 is neither the default 540 nor a width from the list, so the last check shows a refused
    // size leaves the width untouched.
    options.mWindowWidth = 11;
    std::string error;
    EXPECT_FALSE(Parse({"--window", GetParam()}, options, error));
    EXPECT_NE(error.find("--window"), std::string::npos) << error;
    EXPECT_EQ(options.mWindowWidth, 11);
}

INSTANTIATE_TEST_SUITE_P(Sizes, BadWindowSize,
                         ::testing::Values("540", "540x", "x960", "0x960", "540x0", "-540x960", "540x960x2",
                                           "540X960", "99999x960", "5 40x960"));

}  // namespace
