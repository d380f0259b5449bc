/*
 * Deals boards or reads one from a file, plays them and prints one JSON object a line. Run picks a
 * handler by the first argument and hands it the rest; a bad command line ends in Usage and exit
 * code 2. Strategy play goes through PlayBoard, which keeps the board and its buffers in the
 * SimCli object from one board to the next. Tap choice and bonus rolls draw from the same global
 * random generator, so an added or dropped draw changes the rest of a seeded run.
 */
#include "tools/sim_cli.h"

#include <algorithm>
#include <fstream>
#include <nlohmann/json.hpp>
#include <optional>
#include <ostream>
#include <string_view>

#include "engine/random.h"
#include "puzzle/level_generator.h"
#include "tools/cli_numbers.h"
#include "tools/cli_options.h"
#include "tools/map_cli.h"
#include "tools/report_cli.h"

namespace zorvek {
namespace {

using OrderedJson = nlohmann::ordered_json;

constexpr std::string_view kUsage =
    "usage: zorvek-sim layouts --level L [--count K] [--seed S]\n"
    "       zorvek-sim replay FILE\n"
    "       zorvek-sim play --levels A-B [--boards N] [--strategy S] [--seed S]\n";
constexpr std::string_view kDefaults =
    "strategies: random, greedy, smallest, lookahead[:N] (best total of the next N taps, N = 2),\n"
    "  human[:P] (the largest group, another one with chance P = 0.1)\n"
    "defaults: --count 1, --boards 100, --strategy greedy, --seed 1\n";

constexpr float kFirstBonusChance = 0.4f;
constexpr float kSecondBonusChance = 0.2f;

// Returns the exit code as well as printing, so a caller can end with the call itself.
int Usage(std::ostream& err, std::string_view problem) {
    err << "zorvek-sim: " << problem << "\n"
        << kUsage << ReportCli::kUsage << MapCli::kUsage << kDefaults << ReportCli::kDefaults;
    return 2;
}

OrderedJson GridJson(const BoardGrid& board) {
    OrderedJson grid = OrderedJson::array();
    for (const std::vector<int>& column : board.CurrentMap()) {
        grid.push_back(column);
    }
    return grid;
}

OrderedJson LayoutJson(const LevelMapData& layout) {
    OrderedJson map = OrderedJson::array();
    for (const IntSerializableList& column : layout.Map) {
        map.push_back(column.list);
    }
    return map;
}

int RunLayouts(std::span<const std::string> args, std::ostream& out, std::ostream& err) {
    static constexpr std::string_view kKnown[] = {"--level", "--count", "--seed"};
    const std::optional<CliOptions> options = CliOptions::Read(args, kKnown);
    if (!options) {
        return Usage(err, "unknown or incomplete option");
    }
    const auto level = options->Get<int>("--level", std::nullopt);
    const auto count = options->Get<int>("--count", 1);
    const auto seed = options->Get<std::uint64_t>("--seed", 1);
    if (!level || !count || *count < 0 || !seed) {
        return Usage(err, "layouts needs --level L, and K >= 0 and S must be numbers");
    }
    // Seeded once before the loop, so the boards of one run go on through a single random
    // sequence; seeding inside it would restart that sequence for each board.
    engine::Random::Seed(*seed);
    LevelMapData layout;
    BoardGrid board;
    for (int i = 0; i < *count; ++i) {
        LevelGenerator::Generate(*level, layout, board);
        OrderedJson line;
        line["level"] = *level;
        line["target"] = layout.TargetScore;
        line["map"] = LayoutJson(layout);
        out << line.dump() << "\n";
    }
    return 0;
}

// A rectangular "map" of int columns and "taps" of [x, y] int pairs.
bool ReadReplay(const nlohmann::json& file, LevelMapData& layout, std::vector<engine::Vector2Int>& taps) {
    if (!file.is_object() || !file.contains("map") || !file.contains("taps") || !file["map"].is_array() ||
        !file["taps"].is_array()) {
        return false;
    }
    // Each column must be as long as the first, so [[1,2],[3]] fails at its second column. The
    // first column goes through the same is_array test before later ones are measured against it.
    for (const nlohmann::json& column : file["map"]) {
        if (!column.is_array() || column.size() != file["map"].front().size() ||
            !std::all_of(column.begin(), column.end(), IsJsonInt<nlohmann::json>)) {
            return false;
        }
        layout.Map.emplace_back(column.get<std::vector<int>>());
    }
    layout.RefreshSize();
    for (const nlohmann::json& tap : file["taps"]) {
        if (!tap.is_array() || tap.size() != 2 || !IsJsonInt(tap[0]) || !IsJsonInt(tap[1])) {
            return false;
        }
        taps.push_back({tap[0].get<int>(), tap[1].get<int>()});
    }
    return true;
}

int RunReplay(std::span<const std::string> args, std::ostream& out, std::ostream& err) {
    if (args.size() != 1) {
        return Usage(err, "replay needs exactly one FILE");
    }
    std::ifstream in(args[0]);
    if (!in) {
        err << "zorvek-sim: can not read '" << args[0] << "'\n";
        return 1;
    }
    // With exceptions off, malformed text gives a discarded value instead of throwing; that is
    // tested below before ReadReplay looks at it.
    const nlohmann::json file = nlohmann::json::parse(in, nullptr, false);
    LevelMapData layout;
    std::vector<engine::Vector2Int> taps;
    if (file.is_discarded() || !ReadReplay(file, layout, taps)) {
        err << "zorvek-sim: '" << args[0]
            << "' is not a board: want {\"map\":[[int,...],...],\"taps\":[[x,y],...]}\n";
        return 1;
    }
    BoardGrid board;
    board.Reset(layout);
    std::vector<int> group;
    std::vector<int> moving;
    std::int64_t score = 0;
    for (const engine::Vector2Int tap : taps) {
        const std::int64_t gained = board.Tap(tap, group, moving);
        score += gained;
        OrderedJson line;
        line["tap"] = {tap.x, tap.y};
        line["group"] = group;
        line["gained"] = gained;
        line["score"] = score;
        line["grid"] = GridJson(board);
        line["gameOver"] = board.CheckGameOver();
        out << line.dump() << "\n";
    }
    return 0;
}

int RunPlay(std::span<const std::string> args, std::ostream& out, std::ostream& err) {
    static constexpr std::string_view kKnown[] = {"--levels", "--boards", "--strategy", "--seed"};
    const std::optional<CliOptions> options = CliOptions::Read(args, kKnown);
    if (!options) {
        return Usage(err, "unknown or incomplete option");
    }
    const std::string_view* levelsText = options->Find("--levels");
    const std::string_view* strategyText = options->Find("--strategy");
    const auto levels = levelsText == nullptr ? std::nullopt : ParseLevelRange(*levelsText);
    // Without the option this is a default SimStrategy, which is greedy; with it, a text that
    // Parse does not know leaves this empty and is refused below.
    const auto strategy = strategyText == nullptr ? SimStrategy{} : SimStrategy::Parse(*strategyText);
    const auto boards = options->Get<int>("--boards", 100);
    const auto seed = options->Get<std::uint64_t>("--seed", 1);
    // At least one board is needed because the means below divide by the number played.
    if (!levels || !strategy || !boards || *boards < 1 || !seed) {
        return Usage(err, "play needs --levels A-B with 1 <= A <= B, N >= 1 and a known strategy");
    }
    engine::Random::Seed(*seed);
    SimCli sim;
    // A player arriving at level A has at least the previous level's target.
    std::int64_t runningScore = LevelGenerator::GetLevelTargetScore(levels->first - 1);
    // runningScore is carried from board to board and from level to level, and the points of a
    // failed board stay in it, so the next try builds on them. For --levels 3-5 it starts at the
    // target of level 2.
    for (int level = levels->first; level <= levels->second; ++level) {
        int played = 0;
        bool passed = false;
        double score = 0.0;
        double taps = 0.0;
        double icons = 0.0;
        double collected = 0.0;
        // The boards are tries at the level, and the first pass ends them. With --boards 100 and a
        // pass on the third, "boards" is 3 and the means are taken over those 3.
        while (played < *boards && !passed) {
            const BoardOutcome outcome = sim.PlayBoard(level, *strategy, runningScore);
            ++played;
            passed = outcome.MissionComplete;
            score += static_cast<double>(outcome.Score);
            taps += outcome.Taps;
            icons += outcome.BonusIcons;
            collected += outcome.BonusesCollected;
        }
        OrderedJson line;
        line["level"] = level;
        line["target"] = LevelGenerator::GetLevelTargetScore(level);
        line["boards"] = played;
        line["passed"] = passed;
        line["meanScore"] = score / played;
        line["meanTaps"] = taps / played;
        line["meanBonusIcons"] = icons / played;
        line["meanBonusesCollected"] = collected / played;
        line["runningScore"] = runningScore;
        out << line.dump() << "\n";
    }
    return 0;
}

}  // namespace

int SimCli::Run(std::span<const std::string> args, std::ostream& out, std::ostream& err,
                std::ostream* progress) {
    if (args.empty()) {
        return Usage(err, "missing command");
    }
    const std::string_view command = args[0];
    const std::span<const std::string> rest = args.subspan(1);
    if (command == "layouts") return RunLayouts(rest, out, err);
    if (command == "replay") return RunReplay(rest, out, err);
    if (command == "play") return RunPlay(rest, out, err);
    // Lets the report and map commands answer a bad command line with the full usage text and exit
    // code 2.
    const auto usage = [&err](std::string_view problem) { return Usage(err, problem); };
    if (command == "report") return ReportCli::Run(rest, out, err, progress, usage);
    if (command == "map") return MapCli::Run(rest, err, usage);
    return Usage(err, "unknown command");
}

// Deals the board, then repeats tap, bonus collection, target check and bonus roll until no tap is
// left or the game is over. The order matters: the icon is looked for in the removed group before
// a new one can be placed, and the target check comes before the game-over exit so that the last
// tap still counts.
BoardOutcome SimCli::PlayBoard(int levelId, const SimStrategy& strategy, std::int64_t& runningScore) {
    LevelGenerator::Generate(levelId, m_Layout, m_Board);
    BoardOutcome outcome;
    bool iconShown = false;
    // Only meaningful while iconShown is true; it keeps its old value after the bonus is
    // collected.
    int iconBlock = -1;
    engine::Vector2Int tap{};
    while (m_Chooser.Choose(strategy, m_Board, tap)) {
        const std::int64_t gained = m_Board.Tap(tap, m_Group, m_Moving);
        outcome.Score += gained;
        runningScore += gained;
        ++outcome.Taps;
        // Removing the block under the icon collects the bonus.
        if (iconShown && std::find(m_Group.begin(), m_Group.end(), iconBlock) != m_Group.end()) {
            iconShown = false;
            ++outcome.BonusesCollected;
        }
        // Once true it stays true, and play goes on after the target is reached, so Score and Taps
        // cover the whole board.
        outcome.MissionComplete = outcome.MissionComplete || runningScore >= m_Layout.TargetScore;
        if (m_Board.CheckGameOver()) {
            break;
        }
        // The chance follows the icons shown so far: 0.4 before the first, 0.2 after one, 0 after
        // two. Value is drawn even at chance 0; skipping that draw would shift the random numbers
        // that later taps and boards get from the same seed.
        const float chance = outcome.BonusIcons == 0 ? kFirstBonusChance
                                                     : (outcome.BonusIcons == 1 ? kSecondBonusChance : 0.0f);
        if (engine::Random::Value() < chance) {
            // The block is drawn even while an icon is showing, and is then dropped: BonusIcons
            // stays at 1 and the next roll has the 0.2 chance again. The index relies on Range
            // leaving out its upper bound.
            m_BoardIds.clear();
            m_Board.CollectBoardBlocks(m_BoardIds);
            const int picked = m_BoardIds[static_cast<std::size_t>(
                engine::Random::Range(0, static_cast<int>(m_BoardIds.size())))];
            // An icon already riding on a block stays where it is.
            if (!iconShown) {
                iconShown = true;
                iconBlock = picked;
                ++outcome.BonusIcons;
            }
        }
    }
    return outcome;
}

}  // namespace zorvek
