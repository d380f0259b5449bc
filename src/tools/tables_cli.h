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

    // args are the command-line arguments after the program name. Results go to out, problems to err.
    static int Run(std::span<const std::string> args, std::ostream& out, std::ostream& err);
};

}  // namespace zorvek
