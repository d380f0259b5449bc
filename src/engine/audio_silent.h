// The silent audio device: plays nothing but keeps every voice's loop, volume, fades and end time.
#pragma once

#include <cstddef>
#include <map>
#include <optional>

#include "engine/audio_device.h"

namespace engine {

// Used headless and in tests. A non-looping clip ends once its duration has passed (read from
// Ogg Vorbis or WAV headers); a clip whose duration is unknown ends at the next Update.
class SilentAudioDevice final : public AudioDevice {
  public:
    Handle Play(const std::shared_ptr<const AudioClip>& clip, bool loop, float volume,
                float fadeInSeconds) override;
    bool Stop(Handle handle, float fadeOutSeconds) override;
    void SetVolume(Handle handle, float volume) override;
    bool IsPlaying(Handle handle) const override;
    void Update(float realDeltaSeconds) override;

    // What the voice would sound at now: its volume times the fade level; 0 when not playing.
    float CurrentVolume(Handle handle) const;
    bool IsLooping(Handle handle) const;
    std::size_t PlayingCount() const { return m_Voices.size(); }

    // Seconds of sound in the clip's file, when its header tells.
    static std::optional<double> ClipDuration(const AudioClip& clip);

  private:
    struct Voice {
        std::optional<double> duration;
        double played = 0.0;
        bool loop = false;
        float volume = 1.0f;
        // Fade multiplier 0..1 and its change per second (positive fading in, negative fading out).
        float level = 1.0f;
        float levelRate = 0.0f;
        bool stopping = false;
    };

    std::map<Handle, Voice> m_Voices;
    Handle m_NextHandle = 1;
};

}  // namespace engine
