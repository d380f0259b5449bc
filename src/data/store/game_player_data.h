// Scene component that saves every registered data object when the application leaves the foreground.
#pragma once

#include "engine/components/component.h"

namespace zorvek {

// The app calls the two notifications when its window or activity changes state.
class GamePlayerData : public engine::Component {
  public:
    // Saves on going to the background; nothing happens on coming back.
    void OnApplicationPause(bool pause);
    // Saves on losing focus; nothing happens on gaining it.
    void OnApplicationFocus(bool focus);
    // Save() on every data object registered with DataManager, in registration order.
    static void SavePlayerData();
};

}  // namespace zorvek
