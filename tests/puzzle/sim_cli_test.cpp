/*
 * Runs the simulator's command line inside the test process and checks its exit codes, its output
 * lines and the files its report writes. RunSim catches the streams of a run, and ReadCsv loads a
 * report table into rows keyed by column name. The report's figures are checked by a second route:
 * the same seed is played again through the play command or through SimCli directly, and cash is
 * worked out with CashModel. This holds only while both routes draw the same random numbers in the
 * same order.
 */
#include "tools/sim_cli.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "engine/random.h"
#include "puzzle/level_generator.h"
#include "support/temp_dir.h"
#include "tools/cash_model.h"
#include "tools/run_program.h"

namespace zorvek {
namespace {

// Holds standard output split into lines, while the error text stays one string because tests only
// search it for fragments.
struct Result {
    int code = 0;
    std::vector<std::string> lines;
    std::string err;
};

// Progress has a stream of its own, so a test can tell it apart from the error text. It stays null
// unless a test passes one.
Result RunSim(const std::vector<std::string>& args, std::ostream* progress = nullptr) {
    std::ostringstream out;
    std::ostringstream err;
    Result result;
    result.code = SimCli::Run(args, out, err, progress);
    std::istringstream text(out.str());
    // A newline at the very end adds no empty line, so the number of lines equals the number of
    // records printed.
    for (std::string line; std::getline(text, line);) result.lines.push_back(line);
    result.err = err.str();
    return result;
}

// One folder a process: the suite's shuffled and repeated runs go at the same time.
const test::TempDir& Files() {
    // Built on first use and kept until the process ends, so the paths handed out stay valid for
    // every test in it.
    static const test::TempDir files;
    return files;
}

std::string WriteFile(const std::string& name, const std::string& text) {
    return Files().Write(name, text).string();
}

TEST(SimCliTest, ReplayOfAHandMadeBoard) {
    // Inner lists are columns and cells are numbered column by column, so [1,0] is cell 3. Tapping
    // it removes 3 and 4, and 5 drops to row 0. The third tap removes 5 and 6, which empties
    // column 1, so the last column with 7 and 8 moves over into it. They now touch 0 and 1, and
    // the fourth tap takes all four.
    const std::string path = WriteFile("replay_small.json", R"({"map":[[0,0,1],[1,1,2],[2,0,0]],
        "taps":[[1,0],[0,2],[1,0],[0,0],[0,0],[2,2]]})");
    const Result result = RunSim({"replay", path});
    ASSERT_EQ(result.code, 0) << result.err;
    // A pair gains 20 and a group of four 80, which fits five times the square of the size. A lone
    // icon gains nothing and stays on the board, an empty cell gives an empty group, and taps
    // after the game is over still print a line.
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

// Two kinds of failure are kept apart: code 2 with the usage text for arguments that can't be
// used, and code 1 for files that can't be read or written.
TEST(SimCliTest, BadUsageAndUnreadableFiles) {
    // The refusals mark the limits: a level range may not run backwards or start at 0, counts such
    // as --boards may not be 0, and an option needs a value it can read. An unknown option or
    // strategy is refused as well, not ignored.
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
        {"play", "--levels", "1-2", "--strategy", "lookahead:0"},
        {"play", "--levels", "1-2", "--strategy", "human:2"},
        {"report", "--levels", "1-2"},
        {"report", "--out", "dir"},
        {"report", "--levels", "1-2", "--out", ""},
        {"report", "--levels", "1-2", "--out", "dir", "--boards", "0"},
        {"report", "--levels", "1-2", "--out", "dir", "--boards-per-day", "0"},
        {"report", "--levels", "1-2", "--out", "dir", "--pass-video", "1.5"},
        {"report", "--levels", "1-2", "--out", "dir", "--double", "-0.1"},
        {"report", "--levels", "1-2", "--out", "dir", "--claim-later", "x"},
        {"report", "--levels", "1-2", "--out", "dir", "--strategy", "lucky"},
        {"report", "--levels", "1-2", "--out", "dir", "--colour", "3"},
    };
    for (const auto& args : usage) {
        const Result result = RunSim(args);
        // The first case has no arguments at all, so args[0] may be read only after the check for
        // empty.
        EXPECT_EQ(result.code, 2) << (args.empty() ? "" : args[0]);
        EXPECT_NE(result.err.find("usage:"), std::string::npos);
    }
    // These fail at different stages: a file that does not exist, text that is not JSON, JSON with
    // columns of unequal length, a tap with one number, a missing taps list, and an icon type too
    // large for a 32-bit int.
    const std::vector<std::string> unreadable{
        Files().File("no_such_board.json"),
        WriteFile("not_json.json", "{map"),
        WriteFile("ragged.json", R"({"map":[[0,1],[1]],"taps":[]})"),
        WriteFile("bad_tap.json", R"({"map":[[0,1]],"taps":[[0]]})"),
        WriteFile("no_taps.json", R"({"map":[[0,1]]})"),
        WriteFile("huge_type.json", R"({"map":[[0,99999999999]],"taps":[]})"),
    };
    for (const std::string& path : unreadable) {
        EXPECT_EQ(RunSim({"replay", path}).code, 1) << path;
    }
    const test::TempDir dir;
    const std::string badRules = dir.Write("bad_rules.json", R"({"bands":[]})").string();
    // A regular file, so a report folder below it can't be created.
    const std::string file = dir.Write("a_file", "x").string();
    const std::vector<std::vector<std::string>> unwritable{
        {"report", "--levels", "1", "--out", dir.File("r"), "--grant-rules", dir.File("no_rules.json")},
        {"report", "--levels", "1", "--out", dir.File("r"), "--grant-rules", badRules},
        {"report", "--levels", "1", "--out", file + "/inside", "--plotter", "none"},
    };
    // Each command line is well formed, so the failure has to come from the rules file or the
    // output folder and give code 1, not 2.
    for (const auto& args : unwritable) {
        const Result result = RunSim(args);
        EXPECT_EQ(result.code, 1) << args.back();
        EXPECT_NE(result.err.find("zorvek-sim: "), std::string::npos) << args.back();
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
        // The columns were added to the map directly, so Size is refreshed before it is compared
        // and before the board is built from it.
        map.RefreshSize();
        ASSERT_EQ(map.Size, LevelGenerator::kLayoutSize);
        BoardGrid board;
        board.Reset(map);
        // A board handed out for play must offer at least one move at the start.
        EXPECT_FALSE(board.CheckGameOver());
    }
    // Boards within one run differ, while a second run with the same seed gives the same lines
    // again.
    EXPECT_NE(result.lines[0], result.lines[1]);
    EXPECT_EQ(RunSim({"layouts", "--level", "3", "--count", "4", "--seed", "9"}).lines, result.lines);
}

TEST(SimCliTest, PlaySummariesFollowTheLevelRules) {
    const std::vector<std::string> args{"play",       "--levels", "1-4",    "--boards", "3",
                                        "--strategy", "greedy",   "--seed", "4"};
    const Result result = RunSim(args);
    ASSERT_EQ(result.code, 0) << result.err;
    ASSERT_EQ(result.lines.size(), 4u);
    // The running score carries over from level to level, so the points of one level are the
    // difference from the line before.
    std::int64_t previousScore = 0;
    for (std::size_t i = 0; i < result.lines.size(); ++i) {
        const nlohmann::json line = nlohmann::json::parse(result.lines[i]);
        const int level = static_cast<int>(i) + 1;
        EXPECT_EQ(line["level"], level);
        EXPECT_EQ(line["target"], LevelGenerator::GetLevelTargetScore(level));
        // The option sets the most boards spent on a level, and a pass may end the level sooner.
        const int boards = line["boards"];
        EXPECT_GE(boards, 1);
        EXPECT_LE(boards, 3);
        const std::int64_t running = line["runningScore"];
        EXPECT_EQ(line["passed"].get<bool>(), running >= LevelGenerator::GetLevelTargetScore(level));
        if (!line["passed"].get<bool>()) {
            // A level may be given up only once all three boards are used.
            EXPECT_EQ(boards, 3);
        }
        // The mean times the number of boards gives back the level's total. The tolerance covers
        // the rounding in the division.
        EXPECT_NEAR(line["meanScore"].get<double>() * boards, static_cast<double>(running - previousScore),
                    1e-6);
        EXPECT_GT(line["meanTaps"].get<double>(), 0.0);
        EXPECT_LE(line["meanBonusIcons"].get<double>(), 2.0);
        previousScore = running;
    }
    EXPECT_EQ(RunSim(args).lines, result.lines);
}

TEST(SimCliTest, StrategiesAndBonusIconsOnManyBoards) {
    // The seed is set once for all boards, so the statistical checks at the end give the same
    // result on each run.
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
            // Twenty points is what a pair earns, and a pair is the smallest group that scores, so
            // the total can't be lower than 20 for each tap.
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

// The columns are kept beside the rows because a map sorts its keys and would lose the order of
// the header.
struct Csv {
    std::vector<std::string> columns;
    std::vector<std::map<std::string, double>> rows;
};

// Expects plain numbers split by commas, without quotes: std::stod throws on a cell that is not a
// number. A file that can't be opened gives no columns and no rows.
Csv ReadCsv(const std::filesystem::path& path) {
    std::ifstream in(path);
    Csv csv;
    std::string line;
    std::getline(in, line);
    std::istringstream header(line);
    for (std::string column; std::getline(header, column, ',');) csv.columns.push_back(column);
    while (std::getline(in, line)) {
        std::istringstream cells(line);
        // The reference stays valid while the row is filled, since the next emplace_back comes
        // only in the next round.
        std::map<std::string, double>& row = csv.rows.emplace_back();
        std::string cell;
        for (const std::string& column : csv.columns) {
            std::getline(cells, cell, ',');
            row[column] = std::stod(cell);
        }
    }
    return csv;
}

// Compared as a whole with the header, so a renamed, added or moved column fails the test.
const std::vector<std::string> kLevelColumns{
    "level",           "target",          "boards_played",        "boards_mean",       "boards_median",
    "boards_p90",      "score_per_board", "icons_per_board",      "bonuses_per_board", "board_cash_cents",
    "pass_cash_cents", "cash_cents",      "cumulative_cash_cents"};
const std::vector<std::string> kDayColumns{"day",        "playing",       "levels_passed",
                                           "cash_cents", "balance_cents", "capped"};

// One player, one day: every figure of the report is what `play` shows for the same seed, and its
// cash is the server's rules applied to the red packets and passes of that play.
TEST(SimCliTest, ReportOfOnePlayerAgreesWithPlayForTheSameSeed) {
    const test::TempDir dir;
    for (const std::string strategy : {"greedy", "lookahead:2", "human:0.2"}) {
        const std::string out = dir.File(strategy);
        // A limit of 1000 boards a day is meant to fit the whole play into one day, which the
        // single row in days.csv depends on.
        const Result report =
            RunSim({"report", "--levels", "24-29", "--boards", "1", "--strategy", strategy, "--seed", "7",
                    "--boards-per-day", "1000", "--plotter", "none", "--out", out});
        ASSERT_EQ(report.code, 0) << report.err;
        // The option means something else here: for report --boards is the number of players, for
        // play the most boards spent on a level. With 1000 the player has room to pass each level,
        // as the report's player does.
        const Result play =
            RunSim({"play", "--levels", "24-29", "--boards", "1000", "--strategy", strategy, "--seed", "7"});
        const Csv levels = ReadCsv(out + "/levels.csv");
        EXPECT_EQ(levels.columns, kLevelColumns);
        ASSERT_EQ(levels.rows.size(), play.lines.size());
        // One model serves all levels in turn, and each level asks for its red packets before its
        // pass, so the grants follow one another as they do for the player.
        CashModel cash(gameserver::GrantRules::Defaults(), {});
        double cumulative = 0.0;
        bool severalBoards = false;
        for (std::size_t i = 0; i < levels.rows.size(); ++i) {
            const nlohmann::json line = nlohmann::json::parse(play.lines[i]);
            const std::map<std::string, double>& row = levels.rows[i];
            const int boards = line["boards"];
            severalBoards = severalBoards || boards > 1;
            EXPECT_EQ(row.at("level"), line["level"].get<double>());
            EXPECT_EQ(row.at("target"), line["target"].get<double>());
            // With a single player the total, the mean, the median and the 90th percentile are the
            // same number.
            for (const char* column : {"boards_played", "boards_mean", "boards_median", "boards_p90"}) {
                EXPECT_EQ(row.at(column), boards) << strategy << " " << column;
            }
            EXPECT_NEAR(row.at("score_per_board"), line["meanScore"].get<double>(), 1e-3);
            EXPECT_NEAR(row.at("icons_per_board"), line["meanBonusIcons"].get<double>(), 1e-3);
            EXPECT_NEAR(row.at("bonuses_per_board"), line["meanBonusesCollected"].get<double>(), 1e-3);
            double boardCash = 0.0;
            // The play line gives only a mean, so multiplying by the boards and rounding restores
            // the whole count: 1.5 over 2 boards gives 3 red packets.
            for (long k = std::lround(line["meanBonusesCollected"].get<double>() * boards); k > 0; --k) {
                boardCash += cash.BoardBonus();
            }
            const double passCash = cash.LevelPassed();
            cumulative += boardCash + passCash;
            EXPECT_NEAR(row.at("board_cash_cents"), boardCash, 1e-3) << strategy;
            EXPECT_NEAR(row.at("pass_cash_cents"), passCash, 1e-3) << strategy;
            EXPECT_NEAR(row.at("cash_cents"), boardCash + passCash, 1e-3) << strategy;
            EXPECT_NEAR(row.at("cumulative_cash_cents"), cumulative, 1e-3) << strategy;
        }
        // The levels are chosen so that the player needs more than one board somewhere.
        EXPECT_TRUE(severalBoards) << strategy;
        const Csv days = ReadCsv(out + "/days.csv");
        EXPECT_EQ(days.columns, kDayColumns);
        ASSERT_EQ(days.rows.size(), 1u);
        // Levels 24 to 29 are six passes. As there is only one day, its cash and the balance are
        // both the sum over all levels.
        const std::map<std::string, double> day{{"day", 1.0},
                                                {"playing", 1.0},
                                                {"levels_passed", 6.0},
                                                {"cash_cents", cumulative},
                                                {"balance_cents", cumulative},
                                                {"capped", 0.0}};
        for (const auto& [column, value] : day) EXPECT_NEAR(days.rows[0].at(column), value, 1e-3) << column;
    }
}

// 37 players (so that neither rank is a whole number): boards per level as 37 plays in a row from
// the same seed give them, and days of four boards under a cap of 20 cents a day.
TEST(SimCliTest, ReportOverManyPlayersUnderADailyCap) {
    const test::TempDir dir;
    // The cap of 20 cents is low enough for four boards a day to run into it, which the check on
    // capped players further down needs.
    const std::string rules = dir.Write("rules.json", R"({
        "bands": [{"fromTotal": 0, "amounts": {"1": [8, 12], "2": [8, 12], "3": [4, 8]}}],
        "dailyCap": {"cents": 20, "grants": 100}, "doubleWindowSeconds": 600,
        "withdrawalAmounts": [{"id": 1, "newPlayersOnly": true, "cents": 30}]})")
                                  .string();
    const std::string out = dir.File("out");
    const Result report =
        RunSim({"report", "--levels", "40-47", "--boards", "37", "--seed", "3", "--boards-per-day", "4",
                "--grant-rules", rules, "--plotter", "none", "--out", out});
    ASSERT_EQ(report.code, 0) << report.err;

    constexpr int kPlayers = 37;
    // The report ran in this process, so the generator is set back to the report's seed. The plays
    // below must go player by player and, within a player, level by level to draw the same
    // numbers.
    engine::Random::Seed(3);
    SimCli sim;
    std::vector<std::vector<int>> boards(8);
    for (int player = 0; player < kPlayers; ++player) {
        // A player who starts at level 40 begins with the target of level 39, as if the earlier
        // levels had been passed with no points to spare.
        std::int64_t running = LevelGenerator::GetLevelTargetScore(39);
        for (int level = 40; level <= 47; ++level) {
            // Starts at 1 because the loop counts only failed boards: two failures and then a pass
            // give 3. The loop has no upper limit and ends only when a board completes the
            // mission.
            int played = 1;
            while (!sim.PlayBoard(level, PlayStrategy::Greedy, running).MissionComplete) ++played;
            boards[static_cast<std::size_t>(level - 40)].push_back(played);
        }
    }
    const Csv levels = ReadCsv(out + "/levels.csv");
    ASSERT_EQ(levels.rows.size(), boards.size());
    int total = 0;
    for (std::size_t i = 0; i < boards.size(); ++i) {
        std::vector<int>& needed = boards[i];
        // Sorting turns an index into a rank. The order of the players is lost, but only sums and
        // ranks are needed from here on.
        std::sort(needed.begin(), needed.end());
        int sum = 0;
        for (const int n : needed) sum += n;
        total += sum;
        EXPECT_EQ(levels.rows[i].at("boards_played"), sum) << i;
        EXPECT_NEAR(levels.rows[i].at("boards_mean"), static_cast<double>(sum) / kPlayers, 1e-4) << i;
        // Nearest rank: the ceil(p × n)-th smallest.
        EXPECT_EQ(levels.rows[i].at("boards_median"), needed[(kPlayers + 1) / 2 - 1]) << i;
        // Both ranks are rounded up in integers. For 37 players the median is the 19th value, at
        // index 18, and the 90th percentile is the 34th, at index 33, since 33.3 rounds up.
        EXPECT_EQ(levels.rows[i].at("boards_p90"), needed[(kPlayers * 9 + 9) / 10 - 1]) << i;
    }
    // Both lists are sorted by now, so a difference lies in the counts themselves and not in which
    // player had them.
    EXPECT_NE(boards.front(), boards.back()) << "one board a level everywhere proves little";
    EXPECT_EQ(nlohmann::json::parse(report.lines.at(0))["boards"], total);

    const Csv days = ReadCsv(out + "/days.csv");
    // The play has to spread over several days for the checks between neighbouring rows to mean
    // anything, and front() and back() need rows to exist.
    ASSERT_GE(days.rows.size(), 2u);
    double credited = 0.0;
    double capped = 0.0;
    for (std::size_t i = 0; i < days.rows.size(); ++i) {
        const std::map<std::string, double>& day = days.rows[i];
        EXPECT_EQ(day.at("day"), static_cast<double>(i + 1));
        EXPECT_LE(day.at("cash_cents"), 20.0 + 1e-4) << i;
        credited += day.at("cash_cents");
        // The balance is the running sum of the daily cash, so nothing is taken out of it between
        // days.
        EXPECT_NEAR(day.at("balance_cents"), credited, 1e-3) << i;
        EXPECT_GT(day.at("playing"), 0.0);
        if (i > 0) {
            // Players drop out once they have finished their levels, so the share still playing
            // can't grow, while the passes add up from day to day.
            EXPECT_LE(day.at("playing"), days.rows[i - 1].at("playing"));
            EXPECT_GE(day.at("levels_passed"), days.rows[i - 1].at("levels_passed"));
        }
        capped += day.at("capped");
    }
    // This is a share and not a count: it is 1.0 on the first day although there are 37 players.
    EXPECT_EQ(days.rows.front().at("playing"), 1.0);
    // Without a player stopped by the cap on some day, the limit on daily cash above would prove
    // nothing.
    EXPECT_GT(capped, 0.0);
    EXPECT_NEAR(days.rows.back().at("levels_passed"), 8.0, 1e-4);
    // One table adds up cash by level and the other by day, and both must end at the same amount
    // even though the cap cut some grants.
    EXPECT_NEAR(days.rows.back().at("balance_cents"), levels.rows.back().at("cumulative_cash_cents"), 1e-3);
}

TEST(SimCliTest, ReportPlotsWhereThePlotterCanAndShowsProgressOnATerminal) {
    const test::TempDir dir;
    // Whether plots can be drawn depends on the machine, so the expected result is found out first
    // and the checks on the pictures compare with it.
    const bool canPlot = RunProgram({"/usr/bin/python3", "-c", "import matplotlib"}) == 0;
    std::ostringstream terminal;
    const std::string out = dir.File("plots");
    const Result drawn = RunSim({"report", "--levels", "1-3", "--boards", "5", "--out", out}, &terminal);
    ASSERT_EQ(drawn.code, 0) << drawn.err;
    EXPECT_EQ(nlohmann::json::parse(drawn.lines.at(0))["plots"], canPlot);
    for (const char* png : {"boards_by_level.png", "cash_by_level.png", "cash_by_day.png"}) {
        std::ifstream in(std::filesystem::path(out) / png, std::ios::binary);
        std::string magic(8, '\0');
        // The eight bytes are the PNG signature. If the file is missing the stream has failed, so
        // the left side is false, which is right when no plot can be drawn.
        in.read(magic.data(), 8);
        EXPECT_EQ(in && magic == "\x89PNG\r\n\x1a\n", canPlot) << png;
    }
    EXPECT_NE(terminal.str().find("100% 5/5 players\n"), std::string::npos) << terminal.str();
    // A carriage return is how a progress line is redrawn, so finding none here shows that
    // progress stayed on its own stream.
    EXPECT_EQ(drawn.err.find('\r'), std::string::npos);

    // Makes a plotter that does nothing but exit with the given status. The file needs the execute
    // permission set by chmod before it can be run as a program.
    const auto script = [&dir](const std::string& name, int status) {
        const std::string path = dir.Write(name, "#!/bin/sh\nexit " + std::to_string(status) + "\n").string();
        chmod(path.c_str(), 0755);
        return path;
    };
    // A plotter that is absent, or that exits with 3 for a missing library, costs only the
    // pictures: the command still succeeds and leaves a note. Exit status 1 makes the command
    // itself fail. The empty note of the first case is found in any text, so that case checks only
    // the code and the table.
    const struct {
        std::string plotter;
        int code;
        std::string note;
    } plotters[]{
        {"none", 0, ""},
        {dir.File("no_such_plotter"), 0, "no plotter at"},
        {script("lacking.sh", 3), 0, "lacks its plotting library"},
        {script("broken.sh", 1), 1, "failed (exit status 1)"},
    };
    for (const auto& c : plotters) {
        const std::string other = dir.File("other");
        const Result result =
            RunSim({"report", "--levels", "1", "--boards", "1", "--plotter", c.plotter, "--out", other});
        EXPECT_EQ(result.code, c.code) << c.plotter;
        EXPECT_NE(result.err.find(c.note), std::string::npos) << c.plotter << ": " << result.err;
        EXPECT_TRUE(std::filesystem::exists(other + "/levels.csv")) << c.plotter;
    }
}

}  // namespace
}  // namespace zorvek
