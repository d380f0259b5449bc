// zorvek-tables: checks, compiles and dumps the game's data tables.
#include <cstdlib>
#include <iostream>
#include <string>
#include <vector>

#include "tools/tables_cli.h"

int main(int argc, char** argv) {
    const std::vector<std::string> args(argv + 1, argv + argc);
    const int exit =
        zorvek::TablesCli::Run(args, std::cout, std::cerr, zorvek::TablesCli::Teardown::AtProcessExit);
    // Half a million rows take longer to free one by one than the system takes to drop them whole.
    std::cout.flush();
    std::cerr.flush();
    std::_Exit(exit);
}
