// Source of real time for the engine's clocks: seconds on a monotonic counter.
#pragma once

namespace engine {

class Clock {
  public:
    virtual ~Clock() = default;
    // Seconds since an arbitrary fixed point; never goes backwards.
    virtual double Now() const = 0;
};

}  // namespace engine
