// `zorvek-sim report`: the balance report's command line, its CSV files and the call of the plotter.
#pragma once

#include <functional>
#include <iosfwd>
#include <span>
#include <string>
#include <string_view>

namespace zorvek {

// Writes into DIR: levels.csv (one row a level), days.csv (one row a game day), settings.json
// (what the run assumed), and the plots the plotter draws from them. The plotter is any program,
// run as `PLOTTER DIR`; exit status 3 means it lacks its plotting library, which is not an error.
class ReportCli {
  public:
    // Lines of the program's usage text, and the defaults.
    static constexpr std::string_view kUsage =
        "       zorvek-sim report --levels A-B --out DIR [--boards N] [--strategy S] [--seed S]\n"
        "                         [--grant-rules FILE] [--boards-per-day N] [--pass-video F]\n"
        "                         [--claim-later F] [--double F] [--plotter FILE|none]\n";
    static constexpr std::string_view kDefaults =
        "report defaults: --boards 500 (players, each plays every level), --boards-per-day 30,\n"
        "  --pass-video 0.5, --claim-later 0.5, --double 0.5, the server's built-in grant rules,\n"
        "  --plotter tools/plot_sim_report.py of the source tree\n";
    static constexpr int kPlotterLacksLibrary = 3;

    // Runs the arguments after "report": 0 done, 1 unreadable grant rules, unwritable DIR or a
    // failed plotter, otherwise what `usage` returns for the problem. The progress bar goes to
    // `progress` when there is one.
    static int Run(std::span<const std::string> args, std::ostream& out, std::ostream& err,
                   std::ostream* progress, const std::function<int(std::string_view problem)>& usage);
};

}  // namespace zorvek
