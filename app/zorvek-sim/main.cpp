// zorvek-sim: board layouts, replays, simulated play and the balance report.
#include <unistd.h>

#include <iostream>
#include <string>
#include <vector>

#include "tools/sim_cli.h"

int main(int argc, char** argv) {
    const std::vector<std::string> args(argv + 1, argv + argc);
    // A progress bar only where someone watches it: a bar in a log file is only noise.
    std::ostream* progress = isatty(STDERR_FILENO) != 0 ? &std::cerr : nullptr;
    return zorvek::SimCli::Run(args, std::cout, std::cerr, progress);
}
