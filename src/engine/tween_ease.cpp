/*
 * Maps linear progress to eased progress with one closed formula per curve.
 */
#include "engine/tween_ease.h"

#include <algorithm>

namespace engine {

float EvaluateEase(Ease ease, float t, float overshoot) {
    t = std::clamp(t, 0.0f, 1.0f);
    switch (ease) {
        case Ease::Linear:
            return t;
        case Ease::OutQuad:
            return -t * (t - 2.0f);
        case Ease::OutBack: {
            // Passes 1 before settling: t = 0.5 with the default overshoot gives about 1.088.
            const float u = t - 1.0f;
            return u * u * ((overshoot + 1.0f) * u + overshoot) + 1.0f;
        }
    }
    return t;
}

}  // namespace engine
