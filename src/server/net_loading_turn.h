// The turning of the net-loading form's image: to -360 degrees about the view axis over 2.5 s,
// linearly, restarting endlessly while the form is open.
#pragma once

#include "engine/node.h"

namespace zorvek {

// The form starts it when it opens, feeds it the frame time and stops it when it closes.
class NetLoadingTurn {
  public:
    static constexpr float kTurnSeconds = 2.5f;
    static constexpr float kTurnDegrees = -360.0f;

    // Starts from 0 degrees.
    void Start(engine::Node& image);
    void Update(float elapseSeconds);
    // Leaves the image where it is.
    void Stop();
    // Turning, and the image still exists.
    bool IsTurning() const { return mTurning && mImage.IsAlive(); }

  private:
    void Apply();

    engine::Node::Ref mImage;
    float mElapsed = 0.0f;
    bool mTurning = false;
};

}  // namespace zorvek
