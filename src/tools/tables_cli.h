// The zorvek-tables designer tool: check, compile and dump data tables.
#pragma once

#include <iosfwd>
#include <span>
#include <string>

namespace zorvek {

class TablesCli {
  public:
    static constexpr int kExitOk = 0;
    static constexpr int kExitInvalidTable = 1;
    static constexpr int kExitUsage = 2;

    // What a run does with the tables it loaded: free them before it returns, or keep them until the
    // process ends, so that a program which then ends with std::_Exit skips freeing every row.
    enum class Teardown { BeforeReturn, AtProcessExit };

    // args are the command-line arguments after the program name. Results go to out, problems to err.
    static int Run(std::span<const std::string> args, std::ostream& out, std::ostream& err,
                   Teardown teardown = Teardown::BeforeReturn);
};

}  // namespace zorvek
