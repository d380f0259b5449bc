/*
 * Runs the balance simulation from command-line options and writes levels.csv, days.csv and
 * settings.json into the output directory, then hands that directory to a plotter. Option values
 * are checked before anything is written; then come the grant rules, the directory, the seeding,
 * the play and the files, in that order. The one-line JSON summary goes to out only on success,
 * while problems go to err and the bar to its own stream. The result is 0 when done, 1 on a
 * failure, or what usage returns.
 */
#include "tools/report_cli.h"

#include <fmt/format.h>
#include <fmt/ostream.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <optional>
#include <ostream>
#include <system_error>
#include <vector>

#include "engine/random.h"
#include "tools/balance_report.h"
#include "tools/cli_options.h"
#include "tools/progress_bar.h"
#include "tools/run_program.h"

namespace zorvek {
namespace {

namespace fs = std::filesystem;
using OrderedJson = nlohmann::ordered_json;

constexpr int kDefaultPlayers = 500;
// Given as --plotter, this skips the plots without a message.
constexpr std::string_view kNoPlotter = "none";

// A share given as --name F, 0 <= F <= 1; `fallback` when absent.
std::optional<double> GetShare(const CliOptions& options, std::string_view name, double fallback) {
    // The fallback stands in only for an absent option. Text that is not a number gives none, so a
    // typing mistake becomes a usage problem instead of the default.
    const std::optional<double> share = options.Get<double>(name, fallback);
    // Written so that a NaN fails too.
    return share && *share >= 0.0 && *share <= 1.0 ? share : std::nullopt;
}

// Takes the assets directory's parent: /x/assets leads to /x/tools/plot_sim_report.py. The macro
// must have no trailing slash, or parent_path would only strip that.
fs::path DefaultPlotter() {
    return fs::path(ZORVEK_SOURCE_ASSETS).parent_path() / "tools" / "plot_sim_report.py";
}

bool WriteLevels(const fs::path& path, const std::vector<BalanceReport::LevelRow>& rows) {
    std::ofstream out(path, std::ios::trunc);
    // The column order here must match the argument order of the print below.
    out << "level,target,boards_played,boards_mean,boards_median,boards_p90,score_per_board,icons_per_board,"
           "bonuses_per_board,board_cash_cents,pass_cash_cents,cash_cents,cumulative_cash_cents\n";
    for (const BalanceReport::LevelRow& row : rows) {
        fmt::print(out, "{},{},{},{:.4f},{},{},{:.4f},{:.4f},{:.4f},{:.4f},{:.4f},{:.4f},{:.4f}\n", row.Level,
                   row.Target, row.BoardsPlayed, row.BoardsMean, row.BoardsMedian, row.BoardsP90,
                   row.ScorePerBoard, row.IconsPerBoard, row.BonusesPerBoard, row.BoardCash, row.PassCash,
                   row.Cash, row.CumulativeCash);
    }
    // Closing flushes what is still buffered, so the returned state covers the last bytes too. A
    // file that could not be opened also ends as false.
    out.close();
    return static_cast<bool>(out);
}

bool WriteDays(const fs::path& path, const std::vector<BalanceReport::DayRow>& rows) {
    std::ofstream out(path, std::ios::trunc);
    out << "day,playing,levels_passed,cash_cents,balance_cents,capped\n";
    for (const BalanceReport::DayRow& row : rows) {
        fmt::print(out, "{},{:.4f},{:.4f},{:.4f},{:.4f},{:.4f}\n", row.Day, row.Playing, row.LevelsPassed,
                   row.Cash, row.Balance, row.Capped);
    }
    out.close();
    return static_cast<bool>(out);
}

bool WriteJson(const fs::path& path, const OrderedJson& json) {
    std::ofstream out(path, std::ios::trunc);
    out << json.dump(2) << "\n";
    out.close();
    return static_cast<bool>(out);
}

// Runs the plotter on `dir`: true when it drew the plots or is not there to draw them (`drawn`
// says which), false when it failed.
bool Plot(const std::string& plotter, const fs::path& dir, std::ostream& err, bool& drawn) {
    // Cleared first, so each early return below leaves it false.
    drawn = false;
    if (plotter == kNoPlotter) {
        return true;
    }
    std::error_code error;
    // The error_code form does not throw; a path that can not be examined is treated like a
    // missing plotter, which is not a failure.
    if (!fs::is_regular_file(plotter, error)) {
        err << "zorvek-sim: no plotter at '" << plotter << "'; only the CSV files are written\n";
        return true;
    }
    // The directory is the plotter's only argument, so the report files have to be in it before
    // this call.
    const int status = RunProgram({plotter, dir.string()});
    // This one exit status means a missing library and still counts as success; other nonzero
    // statuses fail the report.
    if (status == ReportCli::kPlotterLacksLibrary) {
        err << "zorvek-sim: the plotter '" << plotter
            << "' lacks its plotting library (python3-matplotlib); only the CSV files are written\n";
        return true;
    }
    if (status != 0) {
        err << "zorvek-sim: the plotter '" << plotter << "' failed (exit status " << status << ")\n";
        return false;
    }
    drawn = true;
    return true;
}

}  // namespace

int ReportCli::Run(std::span<const std::string> args, std::ostream& out, std::ostream& err,
                   std::ostream* progress, const std::function<int(std::string_view problem)>& usage) {
    static constexpr std::string_view kKnown[] = {
        "--levels",     "--boards",      "--strategy", "--seed",    "--grant-rules", "--boards-per-day",
        "--pass-video", "--claim-later", "--double",   "--plotter", "--out",
    };
    // The options hold views into args, and the text pointers below point into the options, so
    // both must stay alive while they are used.
    const std::optional<CliOptions> options = CliOptions::Read(args, kKnown);
    if (!options) {
        return usage("unknown or incomplete option");
    }
    const std::string_view* levelsText = options->Find("--levels");
    const std::string_view* strategyText = options->Find("--strategy");
    const std::string_view* outText = options->Find("--out");
    const std::string_view* rulesText = options->Find("--grant-rules");
    const std::string_view* plotterText = options->Find("--plotter");
    // A missing --levels and a malformed one both give none, and the check below refuses them
    // alike. A missing --strategy is fine and takes the default one.
    const auto levels = levelsText == nullptr ? std::nullopt : ParseLevelRange(*levelsText);
    const auto strategy = strategyText == nullptr ? SimStrategy{} : SimStrategy::Parse(*strategyText);
    // The --boards number is the count of players: each of them plays every level of the range,
    // however many boards that takes.
    const auto players = options->Get<int>("--boards", kDefaultPlayers);
    const auto seed = options->Get<std::uint64_t>("--seed", 1);
    const auto boardsPerDay = options->Get<int>("--boards-per-day", 30);
    // The share defaults come from the cash model itself, so they are set in one place.
    const CashModel::Assumptions defaults;
    const auto passVideo = GetShare(*options, "--pass-video", defaults.PassVideo);
    const auto claimLater = GetShare(*options, "--claim-later", defaults.ClaimLater);
    const auto doubled = GetShare(*options, "--double", defaults.Double);
    if (!levels || !strategy || !players || *players < 1 || !seed || !boardsPerDay || *boardsPerDay < 1 ||
        !passVideo || !claimLater || !doubled || outText == nullptr || outText->empty()) {
        return usage(
            "report needs --levels A-B with 1 <= A <= B and --out DIR; N >= 1, a known strategy and shares "
            "F from 0 to 1");
    }

    gameserver::GrantRules rules = gameserver::GrantRules::Defaults();
    if (rulesText != nullptr) {
        std::string error;
        std::optional<gameserver::GrantRules> loaded =
            gameserver::GrantRules::Load(std::string(*rulesText), error);
        // A rules file that fails to load ends the run; the built-in rules are used only when no
        // file was named.
        if (!loaded) {
            err << "zorvek-sim: grant rules '" << *rulesText << "': " << error << "\n";
            return 1;
        }
        rules = std::move(*loaded);
    }
    const fs::path dir(*outText);
    std::error_code dirError;
    // A directory that already exists is no error, and report files in it are overwritten.
    fs::create_directories(dir, dirError);
    if (dirError) {
        err << "zorvek-sim: can not make '" << *outText << "': " << dirError.message() << "\n";
        return 1;
    }

    BalanceReport::Settings settings;
    settings.FirstLevel = levels->first;
    settings.LastLevel = levels->second;
    settings.Players = *players;
    settings.Strategy = *strategy;
    settings.BoardsPerDay = *boardsPerDay;
    // Filled by position: the order must follow the fields of CashModel::Assumptions.
    settings.Cash = {*passVideo, *claimLater, *doubled};
    // Records the settings as actually used, defaults included. The caps are read here because
    // rules is moved into the report further down and must not be read after that.
    OrderedJson used;
    used["levels"] = {settings.FirstLevel, settings.LastLevel};
    used["players"] = settings.Players;
    used["strategy"] = settings.Strategy.Name();
    used["seed"] = *seed;
    used["grantRules"] = rulesText == nullptr ? std::string("built-in") : std::string(*rulesText);
    used["dailyCapCents"] = rules.mDailyCapCents;
    used["dailyCapGrants"] = rules.mDailyCapGrants;
    used["boardsPerDay"] = settings.BoardsPerDay;
    used["passVideo"] = settings.Cash.PassVideo;
    used["claimLater"] = settings.Cash.ClaimLater;
    used["double"] = settings.Cash.Double;

    // The players draw from the shared engine generator, so it is seeded before Run; other draws
    // in between would make the recorded seed give a different report.
    engine::Random::Seed(*seed);
    BalanceReport report(settings, std::move(rules));
    {
        // The inner scope destroys the bar, which ends its line before any message is printed.
        ProgressBar bar(progress, settings.Players, "players");
        report.Run([&bar](int done) { bar.Update(done); });
    }
    const std::vector<BalanceReport::DayRow> days = report.DayRows();
    // The first failed write stops the rest, and files already written stay on disk.
    if (!WriteLevels(dir / "levels.csv", report.LevelRows()) || !WriteDays(dir / "days.csv", days) ||
        !WriteJson(dir / "settings.json", used)) {
        err << "zorvek-sim: can not write the report into '" << *outText << "'\n";
        return 1;
    }
    bool drawn = false;
    if (!Plot(plotterText == nullptr ? DefaultPlotter().string() : std::string(*plotterText), dir, err,
              drawn)) {
        // The data files are kept when the plotter fails, but no summary is printed.
        return 1;
    }
    OrderedJson summary;
    summary["out"] = dir.string();
    summary["players"] = settings.Players;
    summary["boards"] = report.BoardsPlayed();
    // Counts the game days of the slowest player, since the day tallies grow to the longest run.
    summary["days"] = days.size();
    // False when the plotter was turned off, not found or lacked its library, so a reader of the
    // summary can tell that no plots were made.
    summary["plots"] = drawn;
    out << summary.dump() << "\n";
    return 0;
}

}  // namespace zorvek
