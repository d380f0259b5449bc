/*
 * Hands finished text to the engine's log; message goes in as an argument, keeping its braces
 * literal.
 */
#include "util/gm_debug.h"

namespace zorvek {

void GMDebug::Log(std::string_view message, const void*) {
    engine::Log::Info("{0}", message);
}

void GMDebug::Write(engine::LogLevel level, std::string_view text) {
    engine::Log::Write(level, fmt::format("[Zorvek] {0}", text));
}

}  // namespace zorvek
