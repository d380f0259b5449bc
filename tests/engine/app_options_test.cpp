/*
 * Checks how command-line arguments become options, which defaults hold without them, and how bad
 * usage is refused. The tests go through a helper that builds an argument array and hands it to
 * Parse. Parse returns success as a bool, fills the options passed in, and gives the reason for a
 * refusal in a separate text.
 */
#include "engine/app_options.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using engine::AppOptions;

// Puts a program name in front, as main receives it, so a test lists just the flags. The pointers
// are passed on without copying the texts.
bool ParseArgs(const std::vector<const char*>& args, AppOptions& options, std::string& error) {
    std::vector<const char*> argv = {"zorvek"};
    argv.insert(argv.end(), args.begin(), args.end());
    return AppOptions::Parse(static_cast<int>(argv.size()), argv.data(), options, error);
}

TEST(AppOptionsTest, ReadsEveryFlag) {
    AppOptions options;
    std::string error;
    ASSERT_TRUE(
        ParseArgs({"--headless", "--frames", "10", "--script", "s.txt", "--trace", "t.jsonl", "--seed", "0",
                   "--data-dir", "/tmp/d", "--server", "http://127.0.0.1:9000/", "--unpaced"},
                  options, error))
        << error;
    EXPECT_TRUE(options.mHeadless);
    EXPECT_EQ(options.mFrames, 10u);
    EXPECT_EQ(options.mScriptPath, "s.txt");
    EXPECT_EQ(options.mTracePath, "t.jsonl");
    // Seed 0 is a real seed; the optional tells it apart from no seed given. The assertion stops
    // the test before an empty optional would be read.
    ASSERT_TRUE(options.mSeed.has_value());
    EXPECT_EQ(*options.mSeed, 0u);
    EXPECT_EQ(options.mDataDir, "/tmp/d");
    EXPECT_EQ(options.mServerUrl, "http://127.0.0.1:9000/");
    EXPECT_TRUE(options.mUnpaced);
    EXPECT_FALSE(options.mHelp);
}

TEST(AppOptionsTest, DefaultsRunUntilQuitWithARandomSeed) {
    AppOptions options;
    std::string error;
    ASSERT_TRUE(ParseArgs({}, options, error));
    EXPECT_FALSE(options.mHeadless);
    // 0 stands for no frame limit. It comes from leaving the flag out, since "--frames 0" is
    // refused.
    EXPECT_EQ(options.mFrames, 0u);
    EXPECT_FALSE(options.mSeed.has_value());
    EXPECT_FALSE(options.mUnpaced);
}

TEST(AppOptionsTest, ReadsTheNativeStandInAnswers) {
    using Answer = AppOptions::NativeAnswer;
    AppOptions options;
    std::string error;
    ASSERT_TRUE(ParseArgs({}, options, error));
    // The ad answer has no default value, unlike login and pay, which start as Success.
    EXPECT_FALSE(options.mAds.has_value());
    EXPECT_EQ(options.mAdSeconds, AppOptions::kMaxAdSeconds);
    EXPECT_EQ(options.mLogin, Answer::Success);
    EXPECT_EQ(options.mPay, Answer::Success);
    const struct {
        const char* ads;
        Answer answer;
    } ads[] = {{"watch", Answer::Watch}, {"success", Answer::Success},   {"cancel", Answer::Cancel},
               {"fail", Answer::Fail},   {"loadfail", Answer::LoadFail}, {"error", Answer::Error}};
    // The same options object is used in each round, so a parse has to replace the ad answer left
    // by the round before.
    for (const auto& [name, answer] : ads) {
        ASSERT_TRUE(ParseArgs({"--ads", name, "--ad-seconds", "1", "--login", "fail", "--pay", "cancel"},
                              options, error))
            << error;
        EXPECT_EQ(options.mAds, answer) << name;
        EXPECT_EQ(options.mAdSeconds, 1);
        EXPECT_EQ(options.mLogin, Answer::Fail);
        EXPECT_EQ(options.mPay, Answer::Cancel);
    }
}

struct BadUsageCase {
    // Also becomes the test's name through the generator at the end of the suite, so it must be
    // unique and made of letters and digits.
    const char* name;
    std::vector<const char*> args;
    // Compared as a part of the error text, so the rest of the wording may change.
    const char* errorPart;
};

class AppOptionsBadUsage : public ::testing::TestWithParam<BadUsageCase> {};

TEST_P(AppOptionsBadUsage, IsRefusedWithAReason) {
    AppOptions options;
    // A marker unlike the default 0: it shows that a refused parse leaves the caller's options as
    // they were.
    options.mFrames = 99;
    std::string error;
    EXPECT_FALSE(ParseArgs(GetParam().args, options, error));
    EXPECT_NE(error.find(GetParam().errorPart), std::string::npos) << error;
    EXPECT_EQ(options.mFrames, 99u);
}

// Some cases sit right at a limit: 18446744073709551616 is 2^64, one more than an unsigned 64-bit
// seed can hold, and 0 and 16 lie just outside the ad seconds 1 to 15. "10f" checks that the whole
// value must be a number. In "--trace --headless" the second flag must not be taken as the trace
// path. The login and pay cases use answers that are valid for ads, which shows that each of these
// flags has its own list.
INSTANTIATE_TEST_SUITE_P(
    Cases, AppOptionsBadUsage,
    ::testing::Values(
        BadUsageCase{"UnknownFlag", {"--fast"}, "--fast"}, BadUsageCase{"Positional", {"level1"}, "level1"},
        BadUsageCase{"MissingValueAtEnd", {"--frames"}, "--frames needs a value"},
        BadUsageCase{"FlagInsteadOfValue", {"--trace", "--headless"}, "--trace needs a value"},
        BadUsageCase{"EmptyValue", {"--script", ""}, "--script needs a value"},
        BadUsageCase{"ZeroFrames", {"--frames", "0"}, "positive"},
        BadUsageCase{"NegativeFrames", {"--frames", "-3"}, "-3"},
        BadUsageCase{"FramesWithUnit", {"--frames", "10f"}, "10f"},
        BadUsageCase{"SeedTooLarge", {"--seed", "18446744073709551616"}, "--seed"},
        BadUsageCase{"UnknownAdAnswer",
                     {"--ads", "maybe"},
                     "--ads needs watch|success|cancel|fail|loadfail|error, not 'maybe'"},
        BadUsageCase{"LoginCanNotBeWatched", {"--login", "watch"}, "--login needs success|fail"},
        BadUsageCase{"PaymentCanNotLoadFail", {"--pay", "loadfail"}, "--pay needs"},
        BadUsageCase{"AdSecondsTooLong", {"--ad-seconds", "16"}, "from 1 to 15"},
        BadUsageCase{"AdSecondsZero", {"--ad-seconds", "0"}, "not '0'"},
        BadUsageCase{"StreamLoadType", {"--load-type", "2"}, "the stream form) is not supported"}),
    [](const ::testing::TestParamInfo<BadUsageCase>& info) { return std::string(info.param.name); });

}  // namespace
