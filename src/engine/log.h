// The engine's log: three levels, numbered "{0}" placeholders and a replaceable handler.
#pragma once

#include <fmt/format.h>

#include <functional>
#include <string>
#include <string_view>

namespace engine {

enum class LogLevel { Info, Warning, Error };

// "info", "warning" or "error".
const char* LogLevelName(LogLevel level);

using LogHandler = std::function<void(LogLevel, std::string_view)>;

class Log {
public:
    // Every line goes to the trace (kind "log") and then to the current handler.
    static void Write(LogLevel level, std::string_view text);

    template <typename... Args>
    static void Info(fmt::format_string<Args...> format, Args&&... args) {
        Write(LogLevel::Info, fmt::format(format, std::forward<Args>(args)...));
    }
    template <typename... Args>
    static void Warning(fmt::format_string<Args...> format, Args&&... args) {
        Write(LogLevel::Warning, fmt::format(format, std::forward<Args>(args)...));
    }
    template <typename... Args>
    static void Error(fmt::format_string<Args...> format, Args&&... args) {
        Write(LogLevel::Error, fmt::format(format, std::forward<Args>(args)...));
    }

    // Formats a template only known at run time; a malformed template is returned as it stands.
    template <typename... Args>
    static std::string Format(std::string_view format, const Args&... args) {
        try {
            return fmt::vformat(format, fmt::make_format_args(args...));
        } catch (const fmt::format_error&) {
            return std::string(format);
        }
    }

    // Installs a handler and returns the one it replaces. An empty handler restores the default
    // (stderr), so a caller can always put back what it got.
    static LogHandler SetHandler(LogHandler handler);
};

}  // namespace engine
