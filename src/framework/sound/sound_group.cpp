/*
 * Plays sounds on a fixed row of slots, where an empty optional is a free agent. Play picks a slot
 * through ChooseAgent, starts the clip on the audio device and stores the handle that later volume
 * changes and stops use. A sound that runs out by itself keeps its slot until ReleaseEnded is
 * called, and until then it still counts as playing.
 */
#include "framework/sound/sound_group.h"

#include <algorithm>

namespace framework {

// At least one agent is made, even for a count of 0 or below; ChooseAgent relies on that when it
// reads the weakest slot.
SoundGroup::SoundGroup(std::string name, int agentCount, SoundGroupHelper helper)
    : m_Name(std::move(name)),
      m_Helper(std::move(helper)),
      m_Agents(static_cast<std::size_t>(std::max(agentCount, 1))) {
    if (m_Helper.AudioMixerGroup().empty()) m_Helper.SetAudioMixerGroup(m_Name);
}

SoundGroup::~SoundGroup() {
    StopAll(0.0f);
}

void SoundGroup::SetMute(bool mute) {
    m_Mute = mute;
    ApplyVolumes();
}

void SoundGroup::SetVolume(float volume) {
    m_Volume = std::clamp(volume, 0.0f, 1.0f);
    ApplyVolumes();
}

// A group volume of 0.5 and a sound volume of 0.4 give 0.2. A sound volume of 3 counts as 1, so a
// sound is not louder than its group.
float SoundGroup::OutputVolume(const PlaySoundParams& params) const {
    if (m_Mute || params.MuteInSoundGroup) return 0.0f;
    return m_Volume * std::clamp(params.VolumeInSoundGroup, 0.0f, 1.0f);
}

void SoundGroup::ApplyVolumes() {
    for (const auto& agent : m_Agents) {
        if (agent) engine::Audio().SetVolume(agent->handle, OutputVolume(agent->params));
    }
}

// The first free slot wins. Otherwise, with priorities 5, 2, 2 started in that order, the second
// slot is the weakest: a new sound of priority 2 takes it unless same-priority replacement is
// turned off, and one of priority 1 gets no slot.
std::optional<std::size_t> SoundGroup::ChooseAgent(int priority) const {
    std::optional<std::size_t> weakest;
    for (std::size_t i = 0; i < m_Agents.size(); ++i) {
        if (!m_Agents[i]) return i;
        const PlayingSound& sound = *m_Agents[i];
        if (!weakest || sound.params.Priority < m_Agents[*weakest]->params.Priority ||
            (sound.params.Priority == m_Agents[*weakest]->params.Priority &&
             sound.startOrder < m_Agents[*weakest]->startOrder)) {
            weakest = i;
        }
    }
    const int weakestPriority = m_Agents[*weakest]->params.Priority;
    if (weakestPriority < priority || (weakestPriority == priority && !m_AvoidBeingReplacedBySamePriority)) {
        return weakest;
    }
    return std::nullopt;
}

bool SoundGroup::Play(int serialId, std::string assetName,
                      const std::shared_ptr<const engine::AudioClip>& clip, const PlaySoundParams& params,
                      std::any userData, std::string& error) {
    const auto agent = ChooseAgent(params.Priority);
    if (!agent) {
        error = "Sound group '" + m_Name + "' has no agent free for a sound of priority " +
                std::to_string(params.Priority) + ".";
        return false;
    }
    // The old sound is stopped before the new one starts, so if the device then returns handle 0
    // the slot stays empty.
    if (m_Agents[*agent]) engine::Audio().Stop(m_Agents[*agent]->handle, 0.0f);
    m_Agents[*agent].reset();
    const engine::AudioDevice::Handle handle =
        engine::Audio().Play(clip, params.Loop, OutputVolume(params), std::max(params.FadeInSeconds, 0.0f));
    if (handle == 0) {
        error = "The audio device can not play '" + assetName + "'.";
        return false;
    }
    m_Agents[*agent] =
        PlayingSound{serialId, std::move(assetName), handle, params, std::move(userData), ++m_Starts};
    return true;
}

bool SoundGroup::Stop(int serialId, float fadeOutSeconds) {
    for (auto& agent : m_Agents) {
        if (agent && agent->serialId == serialId) {
            engine::Audio().Stop(agent->handle, std::max(fadeOutSeconds, 0.0f));
            // The slot is free at once, though the device may still be fading the sound; later
            // volume changes no longer reach it.
            agent.reset();
            return true;
        }
    }
    return false;
}

void SoundGroup::StopAll(float fadeOutSeconds) {
    for (auto& agent : m_Agents) {
        if (agent) engine::Audio().Stop(agent->handle, std::max(fadeOutSeconds, 0.0f));
        agent.reset();
    }
}

void SoundGroup::ReleaseEnded() {
    for (auto& agent : m_Agents) {
        if (agent && !engine::Audio().IsPlaying(agent->handle)) agent.reset();
    }
}

// The pointer leads into the slot and holds until that sound is stopped, replaced or released.
const SoundGroup::PlayingSound* SoundGroup::Find(int serialId) const {
    for (const auto& agent : m_Agents) {
        if (agent && agent->serialId == serialId) return &*agent;
    }
    return nullptr;
}

int SoundGroup::PlayingCount() const {
    return static_cast<int>(
        std::count_if(m_Agents.begin(), m_Agents.end(), [](const auto& a) { return a.has_value(); }));
}

}  // namespace framework
