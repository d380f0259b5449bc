// A caller's own sound player on a node: one clip, played on the engine's audio device outside the sound
// module.
#pragma once

#include <memory>
#include <string>

#include "engine/asset.h"
#include "engine/audio_device.h"
#include "engine/components/component.h"

namespace zorvek {

// Stops its sound when it is destroyed with its node.
class AudioSource : public engine::Component {
  public:
    ~AudioSource() override;

    const std::shared_ptr<const engine::AudioClip>& GetClip() const { return m_Clip; }
    void SetClip(std::shared_ptr<const engine::AudioClip> clip) { m_Clip = std::move(clip); }
    int GetPriority() const { return m_Priority; }
    void SetPriority(int priority) { m_Priority = priority; }
    bool GetLoop() const { return m_Loop; }
    void SetLoop(bool loop) { m_Loop = loop; }
    // Kept for devices that pitch sounds; the engine's device plays at the clip's own pitch.
    float GetPitch() const { return m_Pitch; }
    void SetPitch(float pitch) { m_Pitch = pitch; }
    float GetVolume() const { return m_Volume; }
    // Clamped to 0..1; reaches the sound that is playing.
    void SetVolume(float volume);
    // Name of the mixer group the output is routed through.
    const std::string& GetOutputAudioMixerGroup() const { return m_OutputAudioMixerGroup; }
    void SetOutputAudioMixerGroup(std::string group) { m_OutputAudioMixerGroup = std::move(group); }

    // Starts the clip from the beginning, stopping what this source played before; nothing
    // without a clip.
    void Play();
    void Stop();
    bool IsPlaying() const;

  private:
    std::shared_ptr<const engine::AudioClip> m_Clip;
    int m_Priority = 128;
    bool m_Loop = false;
    float m_Pitch = 1.0f;
    float m_Volume = 1.0f;
    std::string m_OutputAudioMixerGroup;
    engine::AudioDevice::Handle m_Handle = 0;
};

}  // namespace zorvek
