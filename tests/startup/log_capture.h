// Test helper: collects the engine log lines ("level:text") written while it is alive.
#pragma once

#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

#include "engine/log.h"

namespace zorvek::test {

// Swaps in its own log handler for its lifetime; lines are stored here and not passed on to the
// previous handler. Nested captures must end in reverse order, or the wrong handler is restored.
class LogCapture {
  public:
    LogCapture() {
        m_Previous = engine::Log::SetHandler([this](engine::LogLevel level, std::string_view text) {
            lines.push_back(std::string(engine::LogLevelName(level)) + ":" + std::string(text));
        });
    }
    ~LogCapture() { engine::Log::SetHandler(m_Previous); }
    // The installed handler holds this object's address, so a copy would receive no lines yet
    // would restore the handler a second time.
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    // Matches the whole line, level prefix included.
    bool Has(std::string_view line) const {
        return std::find(lines.begin(), lines.end(), line) != lines.end();
    }
    // Lines that contain `part`.
    std::size_t CountContaining(std::string_view part) const {
        return static_cast<std::size_t>(
            std::count_if(lines.begin(), lines.end(),
                          [&](const std::string& line) { return line.find(part) != std::string::npos; }));
    }

    std::vector<std::string> lines;

  private:
    engine::LogHandler m_Previous;
};

}  // namespace zorvek::test
