/*
 * Computes a sine swing whose width shrinks linearly to zero over the shake's length.
 */
#include "backends/sdl2/window_shake.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace engine {

void WindowShake::Start(float seconds) {
    m_Length = std::max(seconds, 0.0f);
    m_Elapsed = 0.0f;
}

float WindowShake::Advance(float dt) {
    // Also keeps a zero length out of the division below.
    if (!IsShaking()) return 0.0f;
    // Negative steps count as zero, and the cap keeps the fade from going below 0.
    m_Elapsed = std::min(m_Elapsed + std::max(dt, 0.0f), m_Length);
    const float fade = 1.0f - m_Elapsed / m_Length;
    return kAmplitude * fade * std::sin(2.0f * std::numbers::pi_v<float> * kFrequency * m_Elapsed);
}

}  // namespace engine
