// Test helper: collects the engine log lines ("level:text") written while it lives, and the trace lines when
// asked.
#pragma once

#include <algorithm>
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "engine/log.h"
#include "engine/trace.h"

namespace zorvek::test {

class LogCapture {
  public:
    // With Trace::On the trace goes to traceLines, from frame 0, until the capture ends.
    enum class Trace { Off, On };

    explicit LogCapture(Trace trace = Trace::Off) : m_Trace(trace) {
        if (m_Trace == Trace::On) {
            engine::Trace::SetFrame(0);
            engine::Trace::OpenSink([this](const std::string& line) { traceLines.push_back(line); });
        }
        m_Previous = engine::Log::SetHandler([this](engine::LogLevel level, std::string_view text) {
            lines.push_back(std::string(engine::LogLevelName(level)) + ":" + std::string(text));
        });
    }
    ~LogCapture() {
        engine::Log::SetHandler(m_Previous);
        if (m_Trace == Trace::On) engine::Trace::Close();
    }
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    // A line that is exactly `line` ("level:text").
    bool Has(std::string_view line) const {
        return std::find(lines.begin(), lines.end(), line) != lines.end();
    }
    bool Has(engine::LogLevel level, std::string_view text) const {
        return Has(Prefix(level) + std::string(text));
    }
    // A line that contains `part`.
    bool Contains(std::string_view part) const { return CountContaining(part) > 0; }
    std::size_t CountContaining(std::string_view part) const {
        return CountIf([part](const std::string& line) { return line.find(part) != std::string::npos; });
    }
    // Lines written at `level`.
    std::size_t Count(engine::LogLevel level) const {
        const std::string prefix = Prefix(level);
        return CountIf([&prefix](const std::string& line) { return line.starts_with(prefix); });
    }
    // Forgets the lines collected so far, log and trace.
    void Clear() {
        lines.clear();
        traceLines.clear();
    }

    std::vector<std::string> lines;
    std::vector<std::string> traceLines;

  private:
    static std::string Prefix(engine::LogLevel level) {
        return std::string(engine::LogLevelName(level)) + ":";
    }
    template <typename Predicate>
    std::size_t CountIf(Predicate predicate) const {
        return static_cast<std::size_t>(std::count_if(lines.begin(), lines.end(), predicate));
    }

    Trace m_Trace = Trace::Off;
    engine::LogHandler m_Previous;
};

}  // namespace zorvek::test
