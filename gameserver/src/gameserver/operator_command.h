// Runs the operator subcommands of zorvek-server (payouts, audit) on a store file.
#pragma once

#include <iosfwd>

#include "gameserver/clock.h"
#include "gameserver/server_command_line.h"

namespace gameserver {

class OperatorCommand {
  public:
    static constexpr int kExitOk = 0;
    // The file cannot be used, the withdrawal cannot be settled, or the audit found a problem.
    static constexpr int kExitFailed = 1;

    // `line` is a parsed Payouts or Audit line. Results go to `out`, problems to `err`.
    static int Run(const ServerCommandLine& line, std::ostream& out, std::ostream& err,
                   const Clock& clock = SystemClock());
};

}  // namespace gameserver
