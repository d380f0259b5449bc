// TweenSequence: tweens and pauses played one after another as one tween.
#pragma once

#include <memory>
#include <vector>

#include "engine/tween.h"

namespace engine {

// A tween appended to a sequence is stepped only by the sequence; killing any part kills the whole.
// Configure a tween (delay, ease) before appending it.
class TweenSequence : public Tween {
  public:
    TweenSequence();

    // Plays the tween after everything appended before (its own delay included).
    TweenSequence& Append(const std::shared_ptr<Tween>& tween);
    // A pause of that many seconds.
    TweenSequence& AppendInterval(float seconds);

    float GetLength() const override;

  protected:
    void Render(float time) override;
    void OnKilled() override;

  private:
    struct Entry {
        std::shared_ptr<Tween> tween;
        float interval = 0.0f;
        bool done = false;
    };
    static float Span(const Entry& entry);

    std::vector<Entry> m_Entries;
};

}  // namespace engine
