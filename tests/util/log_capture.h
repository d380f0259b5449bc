// Test fixture helper: collects engine log lines ("level:text") and trace lines while alive.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/log.h"
#include "engine/trace.h"

// Redirects engine log and trace output into two vectors while the object lives; its end puts the
// previous log handler back and closes the trace.
class LogCapture {
  public:
    LogCapture() {
        engine::Trace::SetFrame(0);
        engine::Trace::OpenSink([this](const std::string& line) { traceLines.push_back(line); });
        mPrevious = engine::Log::SetHandler([this](engine::LogLevel level, std::string_view text) {
            lines.push_back(std::string(engine::LogLevelName(level)) + ":" + std::string(text));
        });
    }
    ~LogCapture() {
        engine::Log::SetHandler(mPrevious);
        engine::Trace::Close();
    }
    // Both callbacks hold this, so a copied or moved object would leave them writing to the first
    // one.
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    std::vector<std::string> lines;
    std::vector<std::string> traceLines;

  private:
    engine::LogHandler mPrevious;
};
