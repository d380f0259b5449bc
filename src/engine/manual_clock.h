// Real time that only moves when told to: unpaced runs and tests step it by whole frames.
#pragma once

#include "engine/clock.h"

namespace engine {

class ManualClock final : public Clock {
  public:
    static constexpr double kFrameStep = 1.0 / 60.0;

    double Now() const override { return mNow; }
    void Advance(double seconds) { mNow += seconds; }
    void Step() { Advance(kFrameStep); }

  private:
    double mNow = 0.0;
};

}  // namespace engine
