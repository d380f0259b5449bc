// zorvek-sim: board layouts, replays and simulated play as JSON lines.
#include <iostream>
#include <string>
#include <vector>

#include "tools/sim_cli.h"

int main(int argc, char** argv) {
    const std::vector<std::string> args(argv + 1, argv + argc);
    return zorvek::SimCli::Run(args, std::cout, std::cerr);
}
