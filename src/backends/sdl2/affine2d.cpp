/*
 * Builds the rotation and node placement transforms.
 */
#include "backends/sdl2/affine2d.h"

#include <cmath>

namespace engine {

Affine2D Affine2D::Rotation(float degrees) {
    // Gives the exact identity without trigonometry.
    if (degrees == 0.0f) return {};
    const float radians = degrees * 3.14159265358979f / 180.0f;
    const float cosine = std::cos(radians);
    const float sine = std::sin(radians);
    return {cosine, sine, -sine, cosine, 0.0f, 0.0f};
}

Affine2D Affine2D::NodeLocal(Vector2 position, float degrees, Vector2 scale) {
    // The rightmost factor applies first: with scale 2, 90 degrees and position (10, 5), (1, 0)
    // lands at about (10, 7).
    return Translation(position) * Rotation(degrees) * Scale(scale.x, scale.y);
}

}  // namespace engine
