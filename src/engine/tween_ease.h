// Easing curves of tweens: progress 0..1 in, eased progress out.
#pragma once

namespace engine {

enum class Ease { Linear, OutQuad, OutBack };

// Overshoot of OutBack unless a tween says otherwise.
inline constexpr float kDefaultOvershoot = 1.70158f;

// Eased value of t (clamped to 0..1); 0 and 1 map to 0 and 1.
float EvaluateEase(Ease ease, float t, float overshoot = kDefaultOvershoot);

}  // namespace engine
