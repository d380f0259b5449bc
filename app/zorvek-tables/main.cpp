// zorvek-tables: checks, compiles and dumps the game's data tables.
#include <iostream>
#include <string>
#include <vector>

#include "tools/tables_cli.h"

int main(int argc, char** argv) {
    const std::vector<std::string> args(argv + 1, argv + argc);
    return zorvek::TablesCli::Run(args, std::cout, std::cerr);
}
