// The game's work in each frame: framework modules and scene objects, tweens, sound output, and
// the network wait of unpaced runs.
#pragma once

#include "engine/frame_loop.h"

namespace engine {
class Node;
}  // namespace engine

namespace framework {
class FrameworkRegistry;
}  // namespace framework

namespace zorvek {

// Holds the game's connections to the frame loop; they end with Disconnect or the object.
class GameFramePhases {
  public:
    // Registers the game's phase callbacks; `loop`, `registry` and `scene` must outlive them.
    void Connect(engine::FrameLoop& loop, framework::FrameworkRegistry& registry, engine::Node& scene);
    // Nothing of the game runs in later frames.
    void Disconnect();

  private:
    engine::FrameLoop::Connection m_FrameworkUpdate;
    // Unpaced runs only: each frame waits for the web requests in flight.
    engine::FrameLoop::Connection m_NetworkWait;
    engine::FrameLoop::Connection m_TweenUpdate;
    engine::FrameLoop::Connection m_AudioUpdate;
};

}  // namespace zorvek
