// The level target-score rule as a service, and the state of the current level run.
#pragma once

#include <cstdint>

#include "core/zv_instance.h"
#include "server/zv_cross_status.h"

namespace zorvek {

class GameService : public ZVInstance<GameService> {
  public:
    // Cumulative score that passes level `levelId` (the puzzle core's target rule).
    std::int64_t GetLevelTargetScore(int levelId) const;
    void StartGame() {}

    ZVCrossStatus CrossStatus() const { return mCrossStatus; }
    void SetCrossStatus(ZVCrossStatus status) { mCrossStatus = status; }

  private:
    ZVCrossStatus mCrossStatus = ZVCrossStatus::CS_Gaming;
};

}  // namespace zorvek
