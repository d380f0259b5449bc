#include "tools/sim_cli.h"

#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "engine/random.h"
#include "puzzle/level_generator.h"

namespace zorvek {
namespace {

struct Result {
    int code = 0;
    std::vector<std::string> lines;
    std::string err;
};

Result RunSim(const std::vector<std::string>& args) {
    std::ostringstream out;
    std::ostringstream err;
    Result result;
    result.code = SimCli::Run(args, out, err);
    std::istringstream text(out.str());
    for (std::string line; std::getline(text, line);) result.lines.push_back(line);
    result.err = err.str();
    return result;
}

std::string WriteFile(const std::string& name, const std::string& text) {
    const std::string path = ::testing::TempDir() + name;
    std::ofstream(path) << text;
    return path;
}

TEST(SimCliTest, ReplayOfAHandMadeBoard) {
    const std::string path = WriteFile("replay_small.json", R"({"map":[[0,0,1],[1,1,2],[2,0,0]],
        "taps":[[1,0],[0,2],[1,0],[0,0],[0,0],[2,2]]})");
    const Result result = RunSim({"replay", path});
    ASSERT_EQ(result.code, 0) << result.err;
    const std::vector<std::string> expected{
        R"({"tap":[1,0],"group":[3,4],"gained":20,"score":20,"grid":[[0,1,2],[5,-1,-1],[6,7,8]],"gameOver":false})",
        R"({"tap":[0,2],"group":[2],"gained":0,"score":20,"grid":[[0,1,2],[5,-1,-1],[6,7,8]],"gameOver":false})",
        R"({"tap":[1,0],"group":[5,6],"gained":20,"score":40,"grid":[[0,1,2],[7,8,-1],[-1,-1,-1]],"gameOver":false})",
        R"({"tap":[0,0],"group":[0,1,7,8],"gained":80,"score":120,"grid":[[2,-1,-1],[-1,-1,-1],[-1,-1,-1]],"gameOver":true})",
        R"({"tap":[0,0],"group":[2],"gained":0,"score":120,"grid":[[2,-1,-1],[-1,-1,-1],[-1,-1,-1]],"gameOver":true})",
        R"({"tap":[2,2],"group":[],"gained":0,"score":120,"grid":[[2,-1,-1],[-1,-1,-1],[-1,-1,-1]],"gameOver":true})",
    };
    EXPECT_EQ(result.lines, expected);
}

TEST(SimCliTest, BadUsageAndUnreadableFiles) {
    const std::vector<std::vector<std::string>> usage{
        {},
        {"bogus"},
        {"layouts"},
        {"layouts", "--level"},
        {"layouts", "--level", "x"},
        {"layouts", "--level", "1", "--count", "-1"},
        {"layouts", "--level", "1", "--colour", "3"},
        {"replay"},
        {"play", "--levels", "3-1"},
        {"play", "--levels", "0-2"},
        {"play", "--levels", "1-2", "--strategy", "lucky"},
        {"play", "--levels", "1-2", "--boards", "0"},
    };
    for (const auto& args : usage) {
        const Result result = RunSim(args);
        EXPECT_EQ(result.code, 2) << (args.empty() ? "" : args[0]);
        EXPECT_NE(result.err.find("usage:"), std::string::npos);
    }
    const std::vector<std::string> unreadable{
        ::testing::TempDir() + "no_such_board.json",
        WriteFile("not_json.json", "{map"),
        WriteFile("ragged.json", R"({"map":[[0,1],[1]],"taps":[]})"),
        WriteFile("bad_tap.json", R"({"map":[[0,1]],"taps":[[0]]})"),
        WriteFile("no_taps.json", R"({"map":[[0,1]]})"),
        WriteFile("huge_type.json", R"({"map":[[0,99999999999]],"taps":[]})"),
    };
    for (const std::string& path : unreadable) {
        EXPECT_EQ(RunSim({"replay", path}).code, 1) << path;
    }
}

TEST(SimCliTest, LayoutsAreAcceptedBoardsAndRepeatBySeed) {
    const Result result = RunSim({"layouts", "--level", "3", "--count", "4", "--seed", "9"});
    ASSERT_EQ(result.code, 0) << result.err;
    ASSERT_EQ(result.lines.size(), 4u);
    for (const std::string& line : result.lines) {
        const nlohmann::json layout = nlohmann::json::parse(line);
        EXPECT_EQ(layout["level"], 3);
        EXPECT_EQ(layout["target"], 2550);
        LevelMapData map;
        for (const auto& column : layout["map"]) map.Map.emplace_back(column.get<std::vector<int>>());
        map.RefreshSize();
        ASSERT_EQ(map.Size, LevelGenerator::kLayoutSize);
        BoardGrid board;
        board.Reset(map);
        EXPECT_FALSE(board.CheckGameOver());
    }
    EXPECT_NE(result.lines[0], result.lines[1]);
    EXPECT_EQ(RunSim({"layouts", "--level", "3", "--count", "4", "--seed", "9"}).lines, result.lines);
}

TEST(SimCliTest, PlaySummariesFollowTheLevelRules) {
    const std::vector<std::string> args{"play",       "--levels", "1-4",    "--boards", "3",
                                        "--strategy", "greedy",   "--seed", "4"};
    const Result result = RunSim(args);
    ASSERT_EQ(result.code, 0) << result.err;
    ASSERT_EQ(result.lines.size(), 4u);
    std::int64_t previousScore = 0;
    for (std::size_t i = 0; i < result.lines.size(); ++i) {
        const nlohmann::json line = nlohmann::json::parse(result.lines[i]);
        const int level = static_cast<int>(i) + 1;
        EXPECT_EQ(line["level"], level);
        EXPECT_EQ(line["target"], LevelGenerator::GetLevelTargetScore(level));
        const int boards = line["boards"];
        EXPECT_GE(boards, 1);
        EXPECT_LE(boards, 3);
        const std::int64_t running = line["runningScore"];
        EXPECT_EQ(line["passed"].get<bool>(), running >= LevelGenerator::GetLevelTargetScore(level));
        if (!line["passed"].get<bool>()) {
            EXPECT_EQ(boards, 3);
        }
        EXPECT_NEAR(line["meanScore"].get<double>() * boards, static_cast<double>(running - previousScore),
                    1e-6);
        EXPECT_GT(line["meanTaps"].get<double>(), 0.0);
        EXPECT_LE(line["meanBonusIcons"].get<double>(), 2.0);
        previousScore = running;
    }
    EXPECT_EQ(RunSim(args).lines, result.lines);
}

TEST(SimCliTest, StrategiesAndBonusIconsOnManyBoards) {
    engine::Random::Seed(21);
    SimCli sim;
    std::int64_t running = 0;
    int greedyTaps = 0;
    int smallestTaps = 0;
    int icons = 0;
    for (int board = 0; board < 60; ++board) {
        const BoardOutcome big = sim.PlayBoard(1, PlayStrategy::Greedy, running);
        const BoardOutcome small = sim.PlayBoard(1, PlayStrategy::Smallest, running);
        const BoardOutcome any = sim.PlayBoard(1, PlayStrategy::Random, running);
        for (const BoardOutcome& outcome : {big, small, any}) {
            ASSERT_GE(outcome.Taps, 1);
            ASSERT_LE(outcome.BonusIcons, 2);
            ASSERT_GE(outcome.Score, 20 * outcome.Taps);
            icons += outcome.BonusIcons;
        }
        greedyTaps += big.Taps;
        smallestTaps += small.Taps;
    }
    // Taking the smallest group each time needs clearly more taps than taking the largest.
    EXPECT_GT(smallestTaps, greedyTaps + 120);
    // About 1.6 icons per board: 0.4 for the first, then 0.2 once it is collected.
    EXPECT_NEAR(icons / 180.0, 1.6, 0.2);
}

}  // namespace
}  // namespace zorvek
