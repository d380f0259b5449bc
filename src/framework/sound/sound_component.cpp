/*
 * Turns play requests into sounds on group agents, holding a request back while its clip loads.
 * PlaySound hands out a serial id, then starts the sound from the clip cache or queues it under
 * its asset path; OnClipLoaded and OnClipFailed later take that queue away and play or report what
 * is left in it. A key in m_Loading marks a load in flight, even when its list is empty. An
 * accepted sound moves from there into a group, and StopSound searches in the same order.
 */
#include "framework/sound/sound_component.h"

#include <algorithm>

#include "engine/asset_loader.h"
#include "engine/log.h"
#include "engine/trace.h"

namespace framework {

namespace {

void WarnPlayFailure(int serialId, std::string_view assetName, std::string_view reason) {
    engine::Log::Warning("Play sound '{0}' from '{1}' failure, error message '{2}'.", serialId, assetName,
                         reason);
}

}  // namespace

SoundComponent::SoundComponent(engine::AssetLoader& assets) : m_Assets(assets) {}

SoundComponent::~SoundComponent() {
    Shutdown();
}

bool SoundComponent::AddSoundGroup(std::string soundGroupName, int soundAgentCount, bool mute, float volume,
                                   SoundGroupHelper helper) {
    if (soundGroupName.empty()) {
        engine::Log::Warning("Sound group name is invalid.");
        return false;
    }
    if (HasSoundGroup(soundGroupName)) {
        engine::Log::Warning("Sound group '{0}' is already exist.", soundGroupName);
        return false;
    }
    auto group = std::make_unique<SoundGroup>(soundGroupName, soundAgentCount, std::move(helper));
    // Both values go through the setters, so a volume of 1.5 is stored as 1 before the group can
    // be found by name.
    group->SetMute(mute);
    group->SetVolume(volume);
    m_Groups.emplace(std::move(soundGroupName), std::move(group));
    return true;
}

SoundGroup* SoundComponent::GetSoundGroup(std::string_view soundGroupName) const {
    const auto found = m_Groups.find(soundGroupName);
    return found == m_Groups.end() ? nullptr : found->second.get();
}

std::vector<SoundGroup*> SoundComponent::GetAllSoundGroups() const {
    std::vector<SoundGroup*> groups;
    for (const auto& [name, group] : m_Groups) groups.push_back(group.get());
    return groups;
}

int SoundComponent::PlaySound(std::string soundAssetName, std::string soundGroupName, int priority,
                              const PlaySoundParams& playSoundParams, std::any userData) {
    // Counted up before the checks, so a refused request uses up an id too: if the first call
    // names an unknown group it returns 1, and the next call returns 2.
    const int serialId = ++m_Serial;
    engine::Trace::Emit("sound", {{"id", serialId}, {"group", soundGroupName}, {"asset", soundAssetName}});
    if (soundAssetName.empty()) {
        WarnPlayFailure(serialId, soundAssetName, "Sound asset name is invalid.");
        return serialId;
    }
    if (!HasSoundGroup(soundGroupName)) {
        WarnPlayFailure(serialId, soundAssetName, "Sound group '" + soundGroupName + "' is not exist.");
        return serialId;
    }
    LoadingSound sound{serialId, std::move(soundGroupName), playSoundParams, std::move(userData)};
    if (const auto cached = m_Clips.find(soundAssetName); cached != m_Clips.end()) {
        Start(sound, soundAssetName, cached->second);
        return serialId;
    }
    // Three requests for one path before its clip arrives make one list of three and one load,
    // since try_emplace inserts for the first alone. The load carries the first request's
    // priority; later ones do not change it.
    auto [waiting, firstRequest] = m_Loading.try_emplace(soundAssetName);
    // Queued before LoadAsset is called, so that a callback run from inside that call would find
    // the sound waiting.
    waiting->second.push_back(std::move(sound));
    if (firstRequest) {
        // The callbacks hold a raw this and test the weak pointer before using it. Capturing the
        // shared pointer instead would keep the flag alive and defeat the test.
        const std::weak_ptr<bool> alive = m_Alive;
        engine::AssetLoadCallbacks callbacks;
        callbacks.success = [this, alive](const std::string& assetName, const engine::Asset& asset, float,
                                          const std::any&) {
            if (!alive.expired()) OnClipLoaded(assetName, asset);
        };
        callbacks.failure = [this, alive](const std::string& assetName, engine::AssetLoadStatus,
                                          const std::string& errorMessage, const std::any&) {
            if (!alive.expired()) OnClipFailed(assetName, errorMessage);
        };
        m_Assets.LoadAsset(soundAssetName, engine::AssetType::AudioClip, priority, std::move(callbacks));
    }
    return serialId;
}

// Looks the group up by name, because a queued request keeps no pointer to it. A refusal by the
// group or the device ends here as a warning with the reason Play wrote.
void SoundComponent::Start(const LoadingSound& sound, const std::string& assetName,
                           const std::shared_ptr<const engine::AudioClip>& clip) {
    SoundGroup* group = GetSoundGroup(sound.groupName);
    std::string error;
    if (group == nullptr ||
        !group->Play(sound.serialId, assetName, clip, sound.params, sound.userData, error)) {
        WarnPlayFailure(sound.serialId, assetName, error);
    }
}

void SoundComponent::OnClipLoaded(const std::string& assetName, const engine::Asset& asset) {
    const auto* clip = std::get_if<std::shared_ptr<const engine::AudioClip>>(&asset);
    if (clip == nullptr || !*clip) {
        OnClipFailed(assetName, "The asset is not an audio clip.");
        return;
    }
    // Stored even when nobody waits any more, so the next PlaySound for this path needs no load.
    m_Clips.insert_or_assign(assetName, *clip);
    const auto waiting = m_Loading.extract(assetName);
    if (waiting.empty()) return;
    for (const LoadingSound& sound : waiting.mapped()) Start(sound, assetName, *clip);
}

// Taking the key out lets the next PlaySound for this path start a new load; a failure is not
// remembered.
void SoundComponent::OnClipFailed(const std::string& assetName, const std::string& errorMessage) {
    const auto waiting = m_Loading.extract(assetName);
    if (waiting.empty()) return;
    for (const LoadingSound& sound : waiting.mapped())
        WarnPlayFailure(sound.serialId, assetName, errorMessage);
}

bool SoundComponent::StopSound(int serialId, float fadeOutSeconds) {
    for (auto& [assetName, sounds] : m_Loading) {
        const auto found = std::find_if(sounds.begin(), sounds.end(), [serialId](const LoadingSound& sound) {
            return sound.serialId == serialId;
        });
        if (found != sounds.end()) {
            // The key stays even if its list is now empty; without it the next request for the
            // path would start a second load beside the one in flight.
            sounds.erase(found);
            return true;
        }
    }
    for (const auto& [name, group] : m_Groups) {
        if (group->Stop(serialId, fadeOutSeconds)) return true;
    }
    return false;
}

void SoundComponent::StopAllLoadingSounds() {
    // The loads stay in flight so their clips are still cached; nothing waits on them any more.
    for (auto& [assetName, sounds] : m_Loading) sounds.clear();
}

void SoundComponent::StopAllLoadedSounds(float fadeOutSeconds) {
    for (const auto& [name, group] : m_Groups) group->StopAll(fadeOutSeconds);
}

bool SoundComponent::IsLoadingSound(int serialId) const {
    const auto ids = GetAllLoadingSoundSerialIds();
    return std::find(ids.begin(), ids.end(), serialId) != ids.end();
}

std::vector<int> SoundComponent::GetAllLoadingSoundSerialIds() const {
    std::vector<int> ids;
    for (const auto& [assetName, sounds] : m_Loading) {
        for (const LoadingSound& sound : sounds) ids.push_back(sound.serialId);
    }
    return ids;
}

const SoundGroup::PlayingSound* SoundComponent::GetPlayingSound(int serialId) const {
    for (const auto& [name, group] : m_Groups) {
        if (const auto* sound = group->Find(serialId)) return sound;
    }
    return nullptr;
}

void SoundComponent::Update(float, float) {
    for (const auto& [name, group] : m_Groups) group->ReleaseEnded();
}

// Waiting requests are dropped and playing sounds stop without a fade. A load that succeeds after
// this, but before destruction, still caches its clip and starts none of the dropped sounds.
void SoundComponent::Shutdown() {
    m_Loading.clear();
    StopAllLoadedSounds(0.0f);
}

}  // namespace framework
