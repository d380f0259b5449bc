// The shake of the window's picture that stands for the phone's vibration: a fading side-to-side swing.
#pragma once

namespace engine {

class WindowShake {
  public:
    // Widest swing, in window points, and swings per second.
    static constexpr float kAmplitude = 12.0f;
    static constexpr float kFrequency = 24.0f;

    // Starts (or starts again) a shake of that many seconds.
    void Start(float seconds);
    // Moves on by real seconds; the sideways offset, in window points, to draw with now.
    float Advance(float dt);
    bool IsShaking() const { return m_Elapsed < m_Length; }

  private:
    float m_Length = 0.0f;
    float m_Elapsed = 0.0f;
};

}  // namespace engine
