// Benchmark helper: silences the log for as long as it lives.
#pragma once

#include <string_view>

#include "engine/log.h"

namespace bench {

class QuietLog {
  public:
    QuietLog() : m_Previous(engine::Log::SetHandler([](engine::LogLevel, std::string_view) {})) {}
    ~QuietLog() { engine::Log::SetHandler(m_Previous); }
    QuietLog(const QuietLog&) = delete;
    QuietLog& operator=(const QuietLog&) = delete;

  private:
    engine::LogHandler m_Previous;
};

}  // namespace bench
