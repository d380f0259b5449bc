// The player's data directory: --data-dir, else $XDG_DATA_HOME/zorvek, else ~/.local/share/zorvek.
#pragma once

#include <filesystem>

namespace engine {

class DataDir {
  public:
    // Uses this directory from now on (an empty path goes back to the default).
    static void Set(const std::filesystem::path& directory);
    // The directory in use, created when missing (a failure to create it is logged).
    static std::filesystem::path Path();
    // Where the data lives when nothing is set: from XDG_DATA_HOME, else HOME, else the
    // working directory.
    static std::filesystem::path Default();
};

}  // namespace engine
