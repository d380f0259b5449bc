// Where the reference canvas sits in a window: scaled to fit, aspect kept, centred between bars.
#pragma once

#include "backends/sdl2/affine2d.h"
#include "engine/math_types.h"

namespace engine {

// Output pixels are the window's drawable pixels (more than its points on a high-DPI screen),
// origin top-left, y down. Canvas units have the origin bottom-left, y up.
class Viewport {
  public:
    // Whole pixels, origin top-left.
    struct PixelRect {
        int x = 0;
        int y = 0;
        int width = 0;
        int height = 0;
        friend bool operator==(PixelRect, PixelRect) = default;
    };

    Viewport() = default;
    // windowPoints: the window's size as pointer events report positions; outputPixels: its
    // drawable size.
    Viewport(Vector2 canvasSize, Vector2Int outputPixels, Vector2Int windowPoints);

    Vector2 CanvasSize() const { return m_CanvasSize; }
    // Output pixels per canvas unit.
    float Scale() const { return m_Scale; }
    // The canvas in output pixels; the rest of the output is letterbox.
    PixelRect OutputRect() const { return m_Rect; }
    // Canvas units to output pixels.
    Affine2D CanvasToOutput() const;
    // A pointer position (window points) in canvas units; points on the bars fall outside
    // the canvas rectangle.
    Vector2 WindowToCanvas(Vector2 windowPoint) const;
    // The same canvas drawn `dx`, `dy` output pixels away (a shake of the picture).
    Viewport Moved(int dx, int dy) const;

  private:
    Vector2 m_CanvasSize{1.0f, 1.0f};
    Vector2 m_PointToPixel{1.0f, 1.0f};
    float m_Scale = 1.0f;
    PixelRect m_Rect{0, 0, 1, 1};
};

}  // namespace engine
