// Per-group sound settings a caller with its own audio output routes through (the mixer group).
#pragma once

#include <string>
#include <utility>

namespace framework {

class SoundGroupHelper {
  public:
    SoundGroupHelper() = default;
    explicit SoundGroupHelper(std::string audioMixerGroup) : m_AudioMixerGroup(std::move(audioMixerGroup)) {}

    // Name of the mixer group the group's output goes through; the group's name unless set.
    const std::string& AudioMixerGroup() const { return m_AudioMixerGroup; }
    void SetAudioMixerGroup(std::string audioMixerGroup) { m_AudioMixerGroup = std::move(audioMixerGroup); }

  private:
    std::string m_AudioMixerGroup;
};

}  // namespace framework
