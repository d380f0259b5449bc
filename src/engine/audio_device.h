// The sound output the framework's sound module plays through: SDL_mixer in the window, silent headless.
#pragma once

#include <cstdint>
#include <memory>

#include "engine/asset.h"  // AudioClip: the encoded file contents the asset loader reads

namespace engine {

class AudioDevice {
  public:
    using Handle = std::uint32_t;  // 0 is never a valid handle

    virtual ~AudioDevice() = default;
    // Starts a clip; volume 0..1; fadeInSeconds 0 starts at full volume.
    virtual Handle Play(const std::shared_ptr<const AudioClip>& clip, bool loop, float volume,
                        float fadeInSeconds) = 0;
    // Stops a playing clip, fading out over the given seconds (0 = at once). False if not playing.
    virtual bool Stop(Handle handle, float fadeOutSeconds) = 0;
    virtual void SetVolume(Handle handle, float volume) = 0;
    virtual bool IsPlaying(Handle handle) const = 0;
    // Advances fades and notices clips that ended; called once per frame with the real delta.
    virtual void Update(float realDeltaSeconds) = 0;
};

// The current device; a silent one until a backend installs its own.
AudioDevice& Audio();
void SetAudio(std::unique_ptr<AudioDevice> device);

}  // namespace engine
