/*
 * Parses a script into a command list up front, then steps through it from the per-frame Update.
 * Two counters pace it: commands run only while the update count is above the resume mark, which
 * Load and `wait` set. Commands other than `wait` and `quit` are looked up by name when they run,
 * so handlers may be registered after loading.
 */
#include "engine/script_runner.h"

#include <charconv>
#include <fstream>
#include <sstream>

#include "engine/log.h"

namespace engine {
namespace {

// Includes '\r' because files are read in binary mode and may end lines with "\r\n".
constexpr std::string_view kBlanks = " \t\r";

std::string_view Trim(std::string_view text) {
    const std::size_t first = text.find_first_not_of(kBlanks);
    if (first == std::string_view::npos) {
        return {};
    }
    return text.substr(first, text.find_last_not_of(kBlanks) - first + 1);
}

}  // namespace

void ScriptRunner::Load(std::string_view text) {
    mCommands.clear();
    mNext = 0;
    // Stops the loop in Update when a handler loads a script, so the new one starts in the next
    // update.
    mResumeAt = mUpdates;
    int lineNumber = 0;
    while (!text.empty()) {
        const std::size_t end = std::min(text.find('\n'), text.size());
        const std::string_view line = Trim(text.substr(0, end));
        text.remove_prefix(std::min(end + 1, text.size()));
        // Counted before blank and '#' lines are dropped, so logged numbers match the script text.
        ++lineNumber;
        if (line.empty() || line.front() == '#') {
            continue;
        }
        const std::size_t nameEnd = std::min(line.find_first_of(kBlanks), line.size());
        mCommands.push_back(ScriptCommand{std::string(line.substr(0, nameEnd)),
                                          std::string(Trim(line.substr(nameEnd))), lineNumber});
    }
}

bool ScriptRunner::LoadFile(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    // On failure the script loaded earlier stays in place.
    if (!file) {
        Log::Error("Can not read the script '{0}'.", path);
        return false;
    }
    std::ostringstream text;
    text << file.rdbuf();
    Load(text.str());
    return true;
}

void ScriptRunner::SetHandler(const std::string& name, Handler handler) {
    mHandlers[name] = std::move(handler);
}

void ScriptRunner::RemoveHandler(const std::string& name) {
    mHandlers.erase(name);
}

void ScriptRunner::SetQuitHandler(std::function<void()> handler) {
    mQuit = std::move(handler);
}

void ScriptRunner::Update() {
    ++mUpdates;
    while (mNext < mCommands.size() && mUpdates > mResumeAt) {
        // Copied: a handler may load another script.
        const ScriptCommand command = mCommands[mNext++];
        Run(command);
    }
}

void ScriptRunner::Run(const ScriptCommand& command) {
    if (command.mName == "wait") {
        std::uint64_t frames = 0;
        const std::string& text = command.mArgs;
        // The end pointer check rejects trailing text such as "5x"; a bad count logs a warning and
        // the script goes on without waiting. In update 5, `wait 1` sets the mark to 5, so the
        // next command runs in update 6; `wait 0` sets 4 and the loop continues.
        const auto result = std::from_chars(text.data(), text.data() + text.size(), frames);
        if (text.empty() || result.ec != std::errc{} || result.ptr != text.data() + text.size()) {
            Log::Warning("Script line {0}: 'wait' needs a frame count, not '{1}'.", command.mLine, text);
            return;
        }
        // The next command runs in the update N updates from this one (at once for 0).
        mResumeAt = mUpdates + frames - 1;
        return;
    }
    if (command.mName == "quit") {
        // Drops the remaining commands before the callback, so a script the callback loads is not
        // skipped.
        mNext = mCommands.size();
        if (mQuit) {
            mQuit();
        }
        return;
    }
    const auto handler = mHandlers.find(command.mName);
    if (handler == mHandlers.end()) {
        Log::Warning("Script line {0}: no handler for '{1}'; skipped.", command.mLine, command.mName);
        return;
    }
    // Copied: the handler may replace itself.
    const Handler run = handler->second;
    run(command);
}

}  // namespace engine
