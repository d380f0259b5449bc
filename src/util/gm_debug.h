// The game's debug log: every line tagged with the game's name on the engine's log.
#pragma once

#include <fmt/format.h>

#include <string>
#include <string_view>
#include <type_traits>

#include "engine/log.h"

namespace zorvek {

class GMDebug {
  public:
    GMDebug() = delete;

    // "[Zorvek] " + the text form of message at information level; a null text counts as empty.
    template <typename T>
    static void Log(const T& message) {
        Write(engine::LogLevel::Info, TextOf(message));
    }
    template <typename T>
    static void LogWarning(const T& message) {
        Write(engine::LogLevel::Warning, TextOf(message));
    }
    template <typename T>
    static void LogError(const T& message) {
        Write(engine::LogLevel::Error, TextOf(message));
    }

    // message unchanged, without the tag, at information level. The engine's log carries no
    // context, so the object only documents the call site.
    static void Log(std::string_view message, const void* context);

  private:
    static void Write(engine::LogLevel level, std::string_view text);

    template <typename T>
    static std::string TextOf(const T& message) {
        if constexpr (std::is_convertible_v<const T&, const char*>) {
            const char* text = message;
            return text == nullptr ? std::string() : std::string(text);
        } else {
            return fmt::format("{}", message);
        }
    }
};

}  // namespace zorvek
