// CanvasScaler: maps the screen to a canvas of the reference resolution, matching width or height.
#pragma once

#include "engine/components/component.h"
#include "engine/math_types.h"

namespace engine {

// Screen points are pixels with the origin at the top-left corner, y down (as windows report
// them); canvas points are layout units with the origin at the bottom-left corner, y up.
class CanvasScaler : public Component {
  public:
    Vector2 GetReferenceResolution() const { return m_ReferenceResolution; }
    void SetReferenceResolution(Vector2 resolution) { m_ReferenceResolution = resolution; }
    // 0 = match width, 1 = match height, blended logarithmically in between.
    float GetMatchWidthOrHeight() const { return m_Match; }
    void SetMatchWidthOrHeight(float match) { m_Match = match; }

    // Screen pixels per canvas unit.
    float ScaleFactor(Vector2 screenSize) const;
    // Canvas size in layout units for a screen.
    Vector2 CanvasSize(Vector2 screenSize) const;
    Vector2 ScreenToCanvas(Vector2 screenPoint, Vector2 screenSize) const;
    Vector2 CanvasToScreen(Vector2 canvasPoint, Vector2 screenSize) const;

  private:
    Vector2 m_ReferenceResolution{1080.0f, 1920.0f};
    float m_Match = 0.0f;
};

}  // namespace engine
