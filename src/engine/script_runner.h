// Runs an automation script, one command per line, a few per frame: `wait N` and `quit` are
// its own, every other command goes to the handler registered under its name.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/script_command.h"

namespace engine {

class ScriptRunner {
  public:
    using Handler = std::function<void(const ScriptCommand&)>;

    // Replaces the script; blank lines and lines starting with "#" are dropped.
    void Load(std::string_view text);
    // False (and an error logged) when the file can not be read.
    bool LoadFile(const std::string& path);

    // Handlers come from the layers that know the command (game, scene, window).
    void SetHandler(const std::string& name, Handler handler);
    void RemoveHandler(const std::string& name);
    // Called by `quit`.
    void SetQuitHandler(std::function<void()> handler);

    // Once per frame: runs commands until a `wait N` (N > 0) or the end. `wait N` lets N
    // frames begin before the next command runs. Unknown commands are logged and skipped.
    void Update();
    bool Finished() const { return mNext >= mCommands.size(); }

  private:
    void Run(const ScriptCommand& command);

    std::vector<ScriptCommand> mCommands;
    std::size_t mNext = 0;
    std::uint64_t mUpdates = 0;
    std::uint64_t mResumeAt = 0;
    std::unordered_map<std::string, Handler> mHandlers;
    std::function<void()> mQuit;
};

}  // namespace engine
