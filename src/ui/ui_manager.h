// The service that opens the battle screen once loading is complete.
#pragma once

#include "core/zv_instance.h"

namespace zorvek {

class UiManager : public ZVInstance<UiManager> {
  public:
    // Opens the battle screen without user data.
    void ShowBattleLayer();

  private:
    friend class ZVInstance<UiManager>;
    UiManager() = default;
};

}  // namespace zorvek
