/*
 * Fits a canvas into the output with one scale for both axes, and converts between y-up canvas
 * units and y-down pixels. The constructor fixes scale, rectangle and point-to-pixel ratio; the
 * conversions only read them.
 */
#include "backends/sdl2/viewport.h"

#include <algorithm>
#include <cmath>

namespace engine {

Viewport::Viewport(Vector2 canvasSize, Vector2Int outputPixels, Vector2Int windowPoints)
    : m_CanvasSize(canvasSize) {
    const float outputWidth = static_cast<float>(std::max(outputPixels.x, 1));
    const float outputHeight = static_cast<float>(std::max(outputPixels.y, 1));
    if (windowPoints.x > 0 && windowPoints.y > 0) {
        m_PointToPixel = {outputWidth / static_cast<float>(windowPoints.x),
                          outputHeight / static_cast<float>(windowPoints.y)};
    }
    // An empty canvas keeps the default scale of 1, so WindowToCanvas does not divide by zero.
    if (canvasSize.x <= 0.0f || canvasSize.y <= 0.0f) return;
    // The tighter axis decides: a 100x200 canvas in 300x400 pixels gets min(3, 2) = 2, so a
    // 200x400 rectangle at x 50, y 0.
    m_Scale = std::min(outputWidth / canvasSize.x, outputHeight / canvasSize.y);
    const int width = std::max(1, static_cast<int>(std::lround(canvasSize.x * m_Scale)));
    const int height = std::max(1, static_cast<int>(std::lround(canvasSize.y * m_Scale)));
    m_Rect = {(static_cast<int>(outputWidth) - width) / 2, (static_cast<int>(outputHeight) - height) / 2,
              width, height};
}

Affine2D Viewport::CanvasToOutput() const {
    // The y scale is negative, so the offset adds the canvas height: canvas y 0 lands on the
    // rectangle's bottom edge.
    return {m_Scale,
            0.0f,
            0.0f,
            -m_Scale,
            static_cast<float>(m_Rect.x),
            static_cast<float>(m_Rect.y) + m_CanvasSize.y * m_Scale};
}

Vector2 Viewport::WindowToCanvas(Vector2 windowPoint) const {
    const float pixelX = windowPoint.x * m_PointToPixel.x - static_cast<float>(m_Rect.x);
    const float pixelY = windowPoint.y * m_PointToPixel.y - static_cast<float>(m_Rect.y);
    return {pixelX / m_Scale, m_CanvasSize.y - pixelY / m_Scale};
}

Viewport Viewport::Moved(int dx, int dy) const {
    Viewport moved = *this;
    moved.m_Rect.x += dx;
    moved.m_Rect.y += dy;
    return moved;
}

}  // namespace engine
