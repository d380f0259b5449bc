/*
 * Passes each line to the trace, when one is open, and then to one replaceable handler, stderr by
 * default. A single mutex covers both running and swapping the handler, so handler calls do not
 * overlap; a handler must not log or call SetHandler() itself, since the mutex is not recursive.
 */
#include "engine/log.h"

#include <cstdio>
#include <mutex>

#include "engine/trace.h"

namespace engine {
namespace {

void WriteToStderr(LogLevel level, std::string_view text) {
    std::fprintf(stderr, "[%s] %.*s\n", LogLevelName(level), static_cast<int>(text.size()), text.data());
}

// Lines may come from the embedded game server's worker threads as well as the main thread.
std::mutex& HandlerMutex() {
    static std::mutex mutex;
    return mutex;
}

LogHandler& CurrentHandler() {
    static LogHandler handler = WriteToStderr;
    return handler;
}

}  // namespace

const char* LogLevelName(LogLevel level) {
    switch (level) {
        case LogLevel::Info:
            return "info";
        case LogLevel::Warning:
            return "warning";
        case LogLevel::Error:
            return "error";
    }
    return "info";
}

void Log::Write(LogLevel level, std::string_view text) {
    if (Trace::IsOpen()) {
        Trace::Emit("log", {{"level", LogLevelName(level)}, {"text", text}});
    }
    std::lock_guard lock(HandlerMutex());
    CurrentHandler()(level, text);
}

LogHandler Log::SetHandler(LogHandler handler) {
    std::lock_guard lock(HandlerMutex());
    // Moving leaves the old slot unspecified, so the next line must always refill it.
    LogHandler previous = std::move(CurrentHandler());
    CurrentHandler() = handler ? std::move(handler) : LogHandler(WriteToStderr);
    return previous;
}

}  // namespace engine
