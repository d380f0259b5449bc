// Runs another program and waits for it, for the tools that hand work to a script.
#pragma once

#include <string>
#include <vector>

namespace zorvek {

// Starts `argv[0]` with exactly these arguments (no shell between, so no argument is read as
// anything but itself), with this process's environment and output streams, and waits for it.
// Returns its exit status; -1 when it could not be started or did not exit normally.
int RunProgram(const std::vector<std::string>& argv);

}  // namespace zorvek
