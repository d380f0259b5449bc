// Runs the operator subcommands of zorvek-server (payouts, audit) on a store.
#pragma once

#include <iosfwd>

#include "gameserver/clock.h"
#include "gameserver/player_store.h"
#include "gameserver/server_command_line.h"

namespace gameserver {

class OperatorCommand {
  public:
    static constexpr int kExitOk = 0;
    // The store cannot be used, the withdrawal cannot be settled, or the audit found a problem.
    static constexpr int kExitFailed = 1;

    // `line` is a parsed Payouts or Audit line; `open` opens the store it names, which it is asked
    // not to create: a new, empty store would pass every check. Results go to `out`, problems to
    // `err`.
    static int Run(const ServerCommandLine& line, const StoreOpener& open, std::ostream& out,
                   std::ostream& err, const Clock& clock = SystemClock());
};

}  // namespace gameserver
