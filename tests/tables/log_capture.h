// Test helper: collects the engine log's lines for the lifetime of the object.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/log.h"

namespace zorvek::test {

class LogCapture {
  public:
    LogCapture()
        : m_Previous(engine::Log::SetHandler([this](engine::LogLevel level, std::string_view text) {
              lines.push_back(std::string(engine::LogLevelName(level)) + ": " + std::string(text));
          })) {}
    ~LogCapture() { engine::Log::SetHandler(m_Previous); }
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    std::vector<std::string> lines;

  private:
    engine::LogHandler m_Previous;
};

}  // namespace zorvek::test
