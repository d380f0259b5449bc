// Sound output through SDL_mixer: every clip decoded once into a chunk and played on a mixer
// channel; fades and volumes applied per frame in Update.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "backends/sdl2/sdl_handles.h"
#include "engine/audio_device.h"

namespace engine {

class SdlAudioDevice final : public AudioDevice {
  public:
    // None, with the reason in error, when there is no audio output.
    static std::unique_ptr<SdlAudioDevice> Open(std::string& error);
    // Stops every voice and closes the output.
    ~SdlAudioDevice() override;
    SdlAudioDevice(const SdlAudioDevice&) = delete;
    SdlAudioDevice& operator=(const SdlAudioDevice&) = delete;

    // 0 when the clip does not decode (logged once per clip) or no channel is left.
    Handle Play(const std::shared_ptr<const AudioClip>& clip, bool loop, float volume,
                float fadeInSeconds) override;
    bool Stop(Handle handle, float fadeOutSeconds) override;
    void SetVolume(Handle handle, float volume) override;
    bool IsPlaying(Handle handle) const override;
    void Update(float realDeltaSeconds) override;

  private:
    SdlAudioDevice() = default;

    struct Voice {
        int channel = -1;
        float volume = 1.0f;
        // Fade multiplier 0..1 and its change per second.
        float level = 1.0f;
        float levelRate = 0.0f;
        bool stopping = false;
    };
    struct Decoded {
        // Tells whether the key's address still belongs to the clip the chunk was made of.
        std::weak_ptr<const AudioClip> clip;
        // None when the clip did not decode.
        MixChunkPtr chunk;
    };

    Mix_Chunk* ChunkOf(const std::shared_ptr<const AudioClip>& clip);
    // Whether a channel plays the chunk; with halt, those channels are stopped as well.
    bool ChunkInUse(const Mix_Chunk* chunk, bool halt) const;
    void Apply(const Voice& voice) const;
    int FreeChannel();

    bool m_Open = false;
    Handle m_NextHandle = 1;
    std::map<Handle, Voice> m_Voices;
    // The handle each channel plays for (0: none), so that a reused channel is not mistaken for
    // an old voice.
    std::vector<Handle> m_ChannelOwner;
    std::unordered_map<const AudioClip*, Decoded> m_Chunks;
};

}  // namespace engine
