// Description of a build: its version texts and where a version check would ask.
#pragma once

#include <string>

namespace zorvek {

// Nothing in the start-up fills or reads it.
struct BuildInfo {
    std::string GameVersion;
    int InternalVersion = 0;
    std::string CheckVersionUrl;
};

}  // namespace zorvek
