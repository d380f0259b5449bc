/*
 * Hooks into the engine's log, passes each line on to the handler it replaced and can append a
 * copy to a text file. The constructor fills a shared State and then installs a handler that calls
 * it; direct LogFormat calls take the same path through State. Exceptions enter through
 * LogException, and both kinds of record end in Append.
 */
#include "util/mobile_log_handler.h"

#include <fmt/format.h>

#include <ctime>
#include <limits>
#include <vector>

#include "util/string_ext.h"

namespace zorvek {

namespace {

// Local time as yyyy-MM-dd-HH-mm-ss.
std::string LocalTimeStamp() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char text[32] = {};
    std::strftime(text, sizeof(text), "%Y-%m-%d-%H-%M-%S", &local);
    return text;
}

}  // namespace

MobileLogHandler::MobileLogHandler(const std::filesystem::path& directory, std::string_view productName,
                                   bool logFormat, bool logException, StackTextSource stackText)
    : mState(std::make_shared<State>()) {
    mState->mLogFormat = logFormat;
    mState->mLogException = logException;
    mState->stackText = std::move(stackText);
    const std::filesystem::path path =
        directory / fmt::format("{0}_Log_{1}.txt", productName, LocalTimeStamp());
    auto writer = std::make_unique<std::ofstream>(path, std::ios::out | std::ios::trunc);
    // A stream that failed to open is dropped, which leaves mLocalWriter null and path empty:
    // Append then does nothing while forwarding goes on.
    if (*writer) {
        mState->path = path;
        mState->mLocalWriter = std::move(writer);
    }
    // Installed last, so that a line arriving through the handler finds the settings and the
    // writer already in place.
    mState->mDefaultLogHandler = engine::Log::SetHandler(
        [state = mState](engine::LogLevel level, std::string_view text) { state->LogFormat(level, text); });
}

void MobileLogHandler::LogFormat(engine::LogLevel logType, std::string_view text) {
    mState->LogFormat(logType, text);
}

void MobileLogHandler::LogException(const std::exception& exception) {
    mState->LogException(exception);
}

const std::filesystem::path& MobileLogHandler::FilePath() const {
    return mState->path;
}

std::string MobileLogHandler::StackExcerpt(std::string_view stack) {
    // These are UTF-16 positions, not byte offsets, so they fit Substring, which counts the same
    // way.
    const std::vector<int> breaks = StringExt::AllIndexOf(stack, u'\n');
    int start = 0;
    int length = std::numeric_limits<int>::max();
    // The 4th break is the last character only when it is the text's final break and its end.
    const bool fourthIsLast = breaks.size() == 4 && stack.back() == '\n';
    if (breaks.size() >= 4 && !fourthIsLast) {
        start = breaks[3] + 1;
    }
    // The 8th break is kept. For eight one-letter lines, a to h, start is 8 and length is 15 - 8 +
    // 1 = 8, giving e to h; with fewer breaks the excerpt runs to the end.
    if (breaks.size() >= 8) {
        length = breaks[7] - start + 1;
    }
    return StringExt::Substring(stack, start, length);
}

void MobileLogHandler::State::LogFormat(engine::LogLevel logType, std::string_view text) {
    // Forwarding comes before the mLogFormat test, so turning copies off does not silence the
    // replaced handler.
    if (mDefaultLogHandler) {
        mDefaultLogHandler(logType, text);
    }
    if (!mLogFormat) {
        return;
    }
    try {
        const std::string stack = stackText ? stackText() : std::string();
        Append(fmt::format("{0}:{1}\n{2}", engine::LogLevelName(logType), text, StackExcerpt(stack)));
    } catch (...) {
        // A log copy that cannot be made must never disturb the code that logged.
    }
}

void MobileLogHandler::State::LogException(const std::exception& exception) {
    if (!mLogException) {
        return;
    }
    // Goes straight to the replaced handler: by way of the engine's log the text would come back
    // to LogFormat and could be written twice.
    if (mDefaultLogHandler) {
        mDefaultLogHandler(engine::LogLevel::Error, exception.what());
    }
    try {
        Append(exception.what());
    } catch (...) {
        // As for log lines: the copy is best effort.
    }
}

void MobileLogHandler::State::Append(std::string_view record) {
    if (!mLocalWriter) {
        return;
    }
    *mLocalWriter << record << '\n';
    // Flushed per record, so that finished records do not sit in the stream's buffer if the
    // process dies.
    mLocalWriter->flush();
}

}  // namespace zorvek
