// Optional engine log handler that keeps a copy of every log line in a text file on the device.
#pragma once

#include <exception>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "engine/log.h"

namespace zorvek {

// Once constructed it stays installed as the engine's log handler for the rest of the process,
// forwarding every line to the handler it replaced; destroying this object leaves it installed.
// The file is <productName>_Log_<yyyy-MM-dd-HH-mm-ss>.txt (local time) in the given directory,
// which should be the game's own data directory. File errors never reach the caller.
class MobileLogHandler {
  public:
    // The current call-stack text, one frame per line; the default has no frames.
    using StackTextSource = std::function<std::string()>;

    MobileLogHandler(const std::filesystem::path& directory, std::string_view productName, bool logFormat,
                     bool logException, StackTextSource stackText = {});

    // Forwards the line, then appends "{level}:{text}\n{stack excerpt}" when line copies are on.
    void LogFormat(engine::LogLevel logType, std::string_view text);

    // With exception copies on: forwards the exception's text as an error line and appends it.
    // With them off nothing happens, not even the forwarding.
    void LogException(const std::exception& exception);

    // The file the lines go to; empty when it could not be created.
    const std::filesystem::path& FilePath() const;

    // The lines of stack between its 4th and 8th line breaks: the callers of the logger without
    // the logging machinery's own frames. A text with fewer than 4 line breaks is kept whole.
    static std::string StackExcerpt(std::string_view stack);

  private:
    struct State {
        engine::LogHandler mDefaultLogHandler;
        bool mLogFormat = false;
        bool mLogException = false;
        std::filesystem::path path;
        std::unique_ptr<std::ofstream> mLocalWriter;
        StackTextSource stackText;

        void LogFormat(engine::LogLevel logType, std::string_view text);
        void LogException(const std::exception& exception);
        void Append(std::string_view record);
    };

    // Shared with the installed handler, which outlives this object.
    std::shared_ptr<State> mState;
};

}  // namespace zorvek
