// Finds the font labels are drawn with: the one given on the command line, else a CJK font of
// the system (Chinese texts need one).
#pragma once

#include <functional>
#include <span>
#include <string>

namespace engine {

class FontLocator {
  public:
    using Exists = std::function<bool(const std::string& path)>;

    // Font files of Debian's CJK font packages, most preferred first.
    static std::span<const char* const> SystemCandidates();
    // The override when one is given (the caller reports it if it does not open), else the first
    // candidate that exists; empty when there is none.
    static std::string Find(const std::string& overridePath, std::span<const char* const> candidates,
                            const Exists& exists);
    // The same over the system's candidates and file system.
    static std::string Find(const std::string& overridePath);
};

}  // namespace engine
