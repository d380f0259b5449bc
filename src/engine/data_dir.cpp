/*
 * Resolves the data directory and creates it on demand: a directory given to Set wins, otherwise
 * Default derives one from the environment.
 */
#include "engine/data_dir.h"

#include <cstdlib>
#include <system_error>

#include "engine/log.h"

namespace engine {
namespace {

struct DataDirState {
    std::filesystem::path chosen;
    // The last directory made (or tried).
    std::filesystem::path created;
};

DataDirState& State() {
    // Constructed on first use, so it is ready even when called during static initialization
    // elsewhere.
    static DataDirState state;
    return state;
}

std::filesystem::path FromEnvironment(const char* name) {
    const char* value = std::getenv(name);
    return value != nullptr ? std::filesystem::path(value) : std::filesystem::path();
}

}  // namespace

void DataDir::Set(const std::filesystem::path& directory) {
    State().chosen = directory;
}

std::filesystem::path DataDir::Default() {
    std::filesystem::path base = FromEnvironment("XDG_DATA_HOME");
    // A variable that is set but empty counts as unset; without a home either, the current
    // directory is the base.
    if (base.empty()) {
        const std::filesystem::path home = FromEnvironment("HOME");
        base = home.empty() ? std::filesystem::path(".") : home / ".local" / "share";
    }
    return base / "zorvek";
}

std::filesystem::path DataDir::Path() {
    DataDirState& state = State();
    const std::filesystem::path directory = state.chosen.empty() ? Default() : state.chosen;
    // Made (or found failing, which is logged once) the first time a directory is asked for.
    if (directory != state.created) {
        // Remembered before the attempt, so a failure is not retried or logged again on each call.
        // Only a change of directory triggers another attempt; the path is returned even if
        // creation failed.
        state.created = directory;
        std::error_code error;
        std::filesystem::create_directories(directory, error);
        if (error) {
            Log::Error("Can not create the data directory '{0}': {1}", directory.string(), error.message());
        }
    }
    return directory;
}

}  // namespace engine
