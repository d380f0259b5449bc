// The reply record of a version check.
#pragma once

#include <string>

namespace zorvek {

// The start-up requests no version reply, so none is ever read into it.
struct VersionInfo {
    bool ForceGameUpdate = false;
    std::string LatestGameVersion;
    std::string GameUpdateUrl;
};

}  // namespace zorvek
