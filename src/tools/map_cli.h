// The level designers' operations on level-map files, run as `zorvek-sim map ...`.
#pragma once

#include <functional>
#include <iosfwd>
#include <span>
#include <string>
#include <string_view>

namespace zorvek {

// A map file is the JSON of one LevelMapData: {"Map":[[int,...],...],"TargetScore":T,"Size":[x,y]}.
// Missing keys keep their defaults; other keys are kept as they stand. The file is rewritten in
// place, through a temporary file, so a failed write leaves the old one whole.
class MapCli {
  public:
    // Lines of the program's usage text.
    static constexpr std::string_view kUsage =
        "       zorvek-sim map resize FILE --size X Y\n"
        "       zorvek-sim map refresh FILE\n"
        "       zorvek-sim map shuffle FILE [--seed S]\n";

    // Runs the arguments after "map": 0 done, 1 unreadable or unwritable file, otherwise what
    // `usage` returns for the problem.
    static int Run(std::span<const std::string> args, std::ostream& err,
                   const std::function<int(std::string_view problem)>& usage);
};

}  // namespace zorvek
