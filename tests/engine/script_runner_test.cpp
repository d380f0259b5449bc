/*
 * Drives the script runner one update at a time and records which command ran in which update. The
 * fixture registers a `tap` handler and a quit handler that write to `seen`, and gathers warnings
 * from the log. The last part checks how a command splits its arguments.
 */
#include "engine/script_runner.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/log.h"

namespace {

using engine::ScriptCommand;
using engine::ScriptRunner;

class ScriptRunnerTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // The handler captures `this`, so TearDown must put the previous one back before the
        // fixture is gone.
        previous = engine::Log::SetHandler([this](engine::LogLevel level, std::string_view text) {
            if (level == engine::LogLevel::Warning) {
                warnings.emplace_back(text);
            }
        });
        runner.SetHandler("tap", [this](const ScriptCommand& command) {
            seen.push_back(std::to_string(update) + ":" + command.mName + " " + command.mArgs + " (line " +
                           std::to_string(command.mLine) + ")");
        });
        runner.SetQuitHandler([this] { seen.push_back(std::to_string(update) + ":quit"); });
    }
    void TearDown() override { engine::Log::SetHandler(previous); }
    void Updates(int count) {
        for (int i = 0; i < count; ++i) {
            // Counts before running, so the first update is logged as 1.
            ++update;
            runner.Update();
        }
    }

    ScriptRunner runner;
    std::vector<std::string> seen;
    std::vector<std::string> warnings;
    int update = 0;
    engine::LogHandler previous;
};

TEST_F(ScriptRunnerTest, WaitLetsThatManyFramesBeginBeforeTheNextCommand) {
    runner.Load(
        "# a comment\n"
        "tap 1 2\n"
        "\n"
        "  wait 2  \r\n"
        "tap   3 4\n"
        "wait 0\n"
        "tap 5 6\n"
        "quit\n"
        "tap 7 8\n");
    // Update 1 runs the first tap and meets `wait 2`, which holds the script until update 3. `wait
    // 0` holds nothing, so the second tap and quit follow in that same update. The tap after quit
    // never runs, even with three updates to spare.
    Updates(6);
    EXPECT_EQ(seen, (std::vector<std::string>{"1:tap 1 2 (line 2)", "3:tap 3 4 (line 5)",
                                              "3:tap 5 6 (line 7)", "3:quit"}));
    EXPECT_TRUE(runner.Finished());
    EXPECT_TRUE(warnings.empty());
}

TEST_F(ScriptRunnerTest, UnknownCommandsAndBadWaitsAreLoggedAndSkipped) {
    runner.Load("native LoginData {}\nwait soon\nwait\ntap 1 1\n");
    // One update is enough: the three bad lines are skipped without using up a frame.
    Updates(1);
    EXPECT_EQ(seen, (std::vector<std::string>{"1:tap 1 1 (line 4)"}));
    // The third warning is for the `wait` without a number.
    ASSERT_EQ(warnings.size(), 3u);
    EXPECT_NE(warnings[0].find("native"), std::string::npos);
    EXPECT_NE(warnings[0].find("line 1"), std::string::npos);
    EXPECT_NE(warnings[1].find("soon"), std::string::npos);
}

TEST_F(ScriptRunnerTest, ARemovedHandlerNoLongerReceivesCommands) {
    runner.RemoveHandler("tap");
    runner.Load("tap 1 1\n");
    Updates(1);
    EXPECT_TRUE(seen.empty());
    // Once its handler is removed, the command is reported like an unknown one.
    EXPECT_EQ(warnings.size(), 1u);
}

TEST_F(ScriptRunnerTest, AMissingScriptFileFails) {
    EXPECT_FALSE(runner.LoadFile("/nonexistent/zorvek.script"));
}

struct SplitCase {
    std::string args;
    std::size_t parts;
    std::vector<std::string> expected;
};

class ScriptCommandSplit : public ::testing::TestWithParam<SplitCase> {};

TEST_P(ScriptCommandSplit, KeepsTheRestOfTheLineInTheLastPiece) {
    // The count is a maximum: "3   4 5" in two pieces gives "3" and "4 5", while "only" gives one
    // piece and empty text none.
    const ScriptCommand command{"native", GetParam().args, 1};
    EXPECT_EQ(command.Split(GetParam().parts), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ScriptCommandSplit,
    ::testing::Values(SplitCase{"3 4", 2, {"3", "4"}}, SplitCase{"3   4 5", 2, {"3", "4 5"}},
                      SplitCase{R"(LoginData {"openid":"a b"})", 2, {"LoginData", R"({"openid":"a b"})"}},
                      SplitCase{"only", 2, {"only"}}, SplitCase{"", 2, {}},
                      SplitCase{"a\tb c", 3, {"a", "b", "c"}}));

}  // namespace
