// One sound group: a name, mute and volume, a helper, and a fixed number of agents that play sounds.
#pragma once

#include <any>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/asset.h"
#include "engine/audio_device.h"
#include "framework/sound/play_sound_params.h"
#include "framework/sound/sound_group_helper.h"

namespace framework {

// Each agent plays one sound at a time on engine::Audio(). A sound plays at the group volume times
// its volume in the group, or silently while the group or the sound is muted; mute and volume
// changes reach the sounds already playing.
class SoundGroup {
  public:
    struct PlayingSound {
        int serialId = 0;
        std::string assetName;
        engine::AudioDevice::Handle handle = 0;
        PlaySoundParams params;
        std::any userData;
        std::uint64_t startOrder = 0;  // replaces the oldest of equal priority first
    };

    SoundGroup(std::string name, int agentCount, SoundGroupHelper helper);
    ~SoundGroup();
    SoundGroup(const SoundGroup&) = delete;
    SoundGroup& operator=(const SoundGroup&) = delete;

    const std::string& Name() const { return m_Name; }
    int SoundAgentCount() const { return static_cast<int>(m_Agents.size()); }
    SoundGroupHelper& Helper() { return m_Helper; }

    bool Mute() const { return m_Mute; }
    void SetMute(bool mute);
    float Volume() const { return m_Volume; }
    // Clamped to 0..1.
    void SetVolume(float volume);
    // When set, a new sound never takes the agent of a sound of the same priority.
    bool AvoidBeingReplacedBySamePriority() const { return m_AvoidBeingReplacedBySamePriority; }
    void SetAvoidBeingReplacedBySamePriority(bool avoid) { m_AvoidBeingReplacedBySamePriority = avoid; }

    // Starts the clip on a free agent, or on the agent of the lowest-priority sound (oldest first)
    // when the priorities allow, stopping that sound at once. Empty `error` on success.
    bool Play(int serialId, std::string assetName, const std::shared_ptr<const engine::AudioClip>& clip,
              const PlaySoundParams& params, std::any userData, std::string& error);
    // False when the sound is not playing in this group.
    bool Stop(int serialId, float fadeOutSeconds);
    void StopAll(float fadeOutSeconds);
    // Frees the agents whose sound has ended on the device.
    void ReleaseEnded();

    const PlayingSound* Find(int serialId) const;
    int PlayingCount() const;

  private:
    float OutputVolume(const PlaySoundParams& params) const;
    void ApplyVolumes();
    // The agent a new sound of `priority` may use, if any.
    std::optional<std::size_t> ChooseAgent(int priority) const;

    std::string m_Name;
    SoundGroupHelper m_Helper;
    bool m_Mute = false;
    float m_Volume = 1.0f;
    bool m_AvoidBeingReplacedBySamePriority = false;
    std::vector<std::optional<PlayingSound>> m_Agents;
    std::uint64_t m_Starts = 0;
};

}  // namespace framework
