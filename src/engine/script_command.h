// One line of an automation script: the command word and the rest of the line.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

namespace engine {

struct ScriptCommand {
    std::string mName;
    // Everything after the command word, trimmed.
    std::string mArgs;
    // 1-based line number in the script.
    int mLine = 0;

    // The arguments split at runs of blanks into at most `parts` pieces; the last piece keeps
    // the rest of the line as it stands ("native LoginData {...}" -> Split(2)).
    std::vector<std::string> Split(std::size_t parts) const;
};

}  // namespace engine
