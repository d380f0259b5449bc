/*
 * Derives one scale from the screen and the reference resolution, and uses it for both axes in
 * every conversion. A size that is zero or negative falls back to scale 1, which also keeps the
 * logarithms and divisions defined.
 */
#include "engine/components/canvas_scaler.h"

#include <cmath>

namespace engine {

float CanvasScaler::ScaleFactor(Vector2 screenSize) const {
    if (screenSize.x <= 0.0f || screenSize.y <= 0.0f || m_ReferenceResolution.x <= 0.0f ||
        m_ReferenceResolution.y <= 0.0f) {
        return 1.0f;
    }
    const float logWidth = std::log2(screenSize.x / m_ReferenceResolution.x);
    const float logHeight = std::log2(screenSize.y / m_ReferenceResolution.y);
    // For a 2160 x 1920 screen against 1080 x 1920 the logs are 1 and 0: match 0 gives 2, match 1
    // gives 1, and 0.5 gives about 1.41.
    return std::exp2(logWidth + (logHeight - logWidth) * m_Match);
}

Vector2 CanvasScaler::CanvasSize(Vector2 screenSize) const {
    const float scale = ScaleFactor(screenSize);
    return {screenSize.x / scale, screenSize.y / scale};
}

Vector2 CanvasScaler::ScreenToCanvas(Vector2 screenPoint, Vector2 screenSize) const {
    const float scale = ScaleFactor(screenSize);
    return {screenPoint.x / scale, (screenSize.y - screenPoint.y) / scale};
}

Vector2 CanvasScaler::CanvasToScreen(Vector2 canvasPoint, Vector2 screenSize) const {
    const float scale = ScaleFactor(screenSize);
    return {canvasPoint.x * scale, screenSize.y - canvasPoint.y * scale};
}

}  // namespace engine
