// Scale between the device screen and the UI canvas's reference resolution.
#pragma once

#include "engine/math_types.h"

namespace zorvek {

// Pure computation from the screen size, the canvas's reference resolution and its
// width-or-height match (0 = match width, 1 = match height); the caller applies the results to
// its canvas.
class GMDeviceInfo {
  public:
    // What a world-space canvas becomes: its size, its uniform local scale and the screen size
    // that replaces the screen-space one.
    struct WorldSpaceCanvas {
        engine::Vector2 CanvasSize;
        float Scale = 1.0f;
        engine::Vector2 ScreenSize;
    };

    GMDeviceInfo(engine::Vector2 screenSize, engine::Vector2 referenceResolution, float match);

    // Interpolation, by the match, from reference width / screen width to reference height /
    // screen height.
    float AspectRatioScale() const { return mAspectRatioScale; }
    // Screen size times AspectRatioScale.
    engine::Vector2 ScreenSize() const { return mScreenSize; }

    // The world-space canvas layout for the aspect-ratio adapter's own match value.
    WorldSpaceCanvas WorldSpace(float adapterMatch) const;

  private:
    engine::Vector2 mScreen;
    engine::Vector2 mReference;
    float mAspectRatioScale = 1.0f;
    engine::Vector2 mScreenSize;
};

}  // namespace zorvek
