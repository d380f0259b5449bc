// Real time from the operating system's monotonic clock.
#pragma once

#include <chrono>

#include "engine/clock.h"

namespace engine {

class SteadyClock final : public Clock {
  public:
    double Now() const override;

  private:
    std::chrono::steady_clock::time_point mOrigin = std::chrono::steady_clock::now();
};

}  // namespace engine
