/*
 * Turns sound-table ids into play requests on the sound module and stores the mute and volume of
 * sound groups in the settings. PlayRow serves the UI and effect sounds, while PlayMusic tracks
 * one running piece through static state: StopMusic clears its serial id and RestPlayMusic replays
 * its sound id. The overload that takes an AudioSource drives that source itself, from the clip
 * cache at once or from a load callback later. The mute and volume methods share FindGroup, so
 * they only have to handle null.
 */
#include "ui/sound_extension.h"

#include <stdexcept>

#include "data/store/gm_dictionary_data.h"
#include "data/tables/asset_priority.h"
#include "data/tables/asset_utility.h"
#include "data/tables/gm_sound.h"
#include "engine/log.h"
#include "framework/data_table/data_table_component.h"
#include "framework/resource/resource_component.h"
#include "framework/setting/setting_component.h"
#include "framework/sound/sound_component.h"
#include "startup/constant_setting.h"
#include "startup/game_entry.h"
#include "ui/audio_source.h"

namespace zorvek {

namespace {

// What the audio-source variant adds to the play priority for the source.
constexpr int kSourcePriorityOffset = 128;
constexpr int kMusicPriority = 64;

// Null covers a missing data-table module, a missing table and a missing row alike. The row is
// used only during the call; load callbacks copy its AssetName instead of keeping the pointer.
const GMSound* FindSound(int soundId) {
    const framework::DataTableComponent* dataTable = GameEntry::DataTable();
    const auto* table = dataTable != nullptr ? dataTable->GetDataTable<GMSound>() : nullptr;
    return table != nullptr ? table->GetDataRow(soundId) : nullptr;
}

// Plays a row's sound in a group, unless the sound switch is off or the row is missing.
std::optional<int> PlayRow(framework::SoundComponent& soundComponent, int soundId, std::string_view groupName,
                           bool isLoop, std::any userData) {
    // Tested before the lookup, so with the switch off a bad id logs nothing.
    if (!SoundExtension::IsSwitchOn(SoundExtension::SoundSwitchKey)) return std::nullopt;
    const GMSound* row = FindSound(soundId);
    if (row == nullptr) {
        engine::Log::Warning("Can not load UI sound '{0}' from data table.", soundId);
        return std::nullopt;
    }
    framework::PlaySoundParams params;
    params.Loop = isLoop;
    params.VolumeInSoundGroup = row->Volume;
    params.SpatialBlend = 0.0f;
    return soundComponent.PlaySound(AssetUtility::GetSoundAsset(row->AssetName), std::string(groupName),
                                    Constant::AssetPriority::UISoundAsset, params, std::move(userData));
}

framework::SoundGroup* FindGroup(framework::SoundComponent& soundComponent, std::string_view soundGroupName) {
    if (soundGroupName.empty()) {
        engine::Log::Warning("Sound group is invalid.");
        return nullptr;
    }
    framework::SoundGroup* group = soundComponent.GetSoundGroup(soundGroupName);
    if (group == nullptr) engine::Log::Warning("Sound group '{0}' is invalid.", soundGroupName);
    return group;
}

// Puts the play parameters on the caller's source by hand. Play comes last so that the sound
// starts with its clip, loop, pitch and volume already set; with isPlay false the source is only
// prepared and the caller starts it.
void ApplyClip(AudioSource& audioSource, const std::shared_ptr<const engine::AudioClip>& clip,
               const framework::PlaySoundParams& params, bool isPlay) {
    audioSource.SetClip(clip);
    // A params.Priority of 0 arrives at the source as 128, and 10 as 138.
    audioSource.SetPriority(params.Priority + kSourcePriorityOffset);
    audioSource.SetLoop(params.Loop);
    audioSource.SetPitch(params.Pitch);
    audioSource.SetVolume(params.VolumeInSoundGroup);
    if (isPlay) audioSource.Play();
}

}  // namespace

bool SoundExtension::IsSwitchOn(std::string_view key, bool byDefault) {
    try {
        // The default goes in as 1 or 0 and comes back through the same test, so a missing key
        // with byDefault true gives 1 != 0, which is on. Other nonzero numbers, such as 2 or -1,
        // are on too.
        return GMDictionaryData::Instance().GetInt(key, byDefault ? 1 : 0) != 0;
    } catch (const std::invalid_argument&) {
        // A hand-edited store must not silence the game or stop it.
        engine::Log::Warning("Switch '{0}' does not hold a number; it counts as {1}.", key,
                             byDefault ? "on" : "off");
        return byDefault;
    }
}

std::optional<int> SoundExtension::PlayMusic(framework::SoundComponent& soundComponent, int musicId,
                                             std::any userData) {
    // Leaves before mMusicId is written, so a request made while music is off is not remembered
    // and RestPlayMusic goes on using the earlier id.
    if (!IsSwitchOn(MusicSwitchKey)) return std::nullopt;
    mMusicId = musicId;
    // Stopping comes before the row lookup, so an id without a row ends in silence. The serial id
    // is cleared by then, and the early return leaves it empty rather than naming a stopped sound.
    StopMusic(soundComponent);
    const GMSound* row = FindSound(musicId);
    if (row == nullptr) {
        engine::Log::Warning("Can not load music '{0}' from data table.", musicId);
        return std::nullopt;
    }
    framework::PlaySoundParams params;
    params.Priority = kMusicPriority;
    params.Loop = true;
    params.VolumeInSoundGroup = 1.0f;
    params.FadeInSeconds = FadeVolumeDuration;
    params.SpatialBlend = 0.0f;
    s_MusicSerialId =
        soundComponent.PlaySound(AssetUtility::GetSoundAsset(row->AssetName), std::string(MusicGroupName),
                                 Constant::AssetPriority::MusicAsset, params, std::move(userData));
    return s_MusicSerialId;
}

void SoundExtension::StopMusic(framework::SoundComponent& soundComponent) {
    if (!s_MusicSerialId) return;
    // Zero fade-out cuts the old piece at once, while a new one from PlayMusic fades in over
    // FadeVolumeDuration.
    soundComponent.StopSound(*s_MusicSerialId, 0.0f);
    s_MusicSerialId.reset();
}

// Goes through PlayMusic, so the switch is tested again and the piece starts anew with its
// fade-in. mMusicId begins as 0, which is looked up like any other id.
std::optional<int> SoundExtension::RestPlayMusic(framework::SoundComponent& soundComponent,
                                                 std::any userData) {
    return PlayMusic(soundComponent, mMusicId, std::move(userData));
}

std::optional<int> SoundExtension::PlayUISound(framework::SoundComponent& soundComponent, int soundId,
                                               bool IsLoop, std::any userData) {
    return PlayRow(soundComponent, soundId, UISoundGroupName, IsLoop, std::move(userData));
}

std::optional<int> SoundExtension::PlaySoundById(framework::SoundComponent& soundComponent, int soundId,
                                                 bool IsLoop, std::any userData) {
    return PlayRow(soundComponent, soundId, SoundGroupName, IsLoop, std::move(userData));
}

std::optional<int> SoundExtension::PlaySpecialSound(framework::SoundComponent& soundComponent,
                                                    std::string_view assetName, float pitch, float volume,
                                                    bool isLoop) {
    framework::PlaySoundParams params;
    params.Loop = isLoop;
    params.VolumeInSoundGroup = volume;
    params.SpatialBlend = 0.0f;
    params.Pitch = pitch;
    return soundComponent.PlaySound(AssetUtility::GetSoundAsset(assetName), std::string(SoundGroupName),
                                    Constant::AssetPriority::SoundAsset, params);
}

void SoundExtension::PlaySoundById(framework::SoundComponent& soundComponent, int soundId,
                                   AudioSource& audioSource, bool IsPlay, bool IsLoop, std::any userData) {
    const GMSound* row = FindSound(soundId);
    if (row == nullptr) {
        engine::Log::Warning("Can not load UI sound '{0}' from data table.", soundId);
        return;
    }
    framework::PlaySoundParams params;
    params.Loop = IsLoop;
    params.VolumeInSoundGroup = row->Volume;
    params.SpatialBlend = 0.0f;
    // Keyed by asset name, not sound id, so rows that name the same asset share one clip. On a hit
    // the source is set up before this call returns, and userData is not used.
    if (const auto cached = ClipDictionary.find(row->AssetName); cached != ClipDictionary.end()) {
        ApplyClip(audioSource, cached->second, params, IsPlay);
    } else if (framework::ResourceComponent* resource = GameEntry::Resource(); resource != nullptr) {
        const std::string assetPath = AssetUtility::GetSoundAsset(row->AssetName);
        const engine::Node::Ref source = &audioSource.GetNode();
        engine::AssetLoadCallbacks callbacks;
        // Captured by value, with the node reference in place of the AudioSource, because the load
        // can finish after this call and its locals are gone.
        callbacks.success = [name = row->AssetName, source, params, IsPlay](
                                const std::string& assetName, const engine::Asset& asset, float /*duration*/,
                                const std::any& /*data*/) {
            // Two requests for one asset can both start loading before either is done. The first
            // to finish fills the cache, and the later one finds that entry and uses its clip.
            auto entry = ClipDictionary.find(name);
            if (entry == ClipDictionary.end()) {
                const auto* clip = std::get_if<std::shared_ptr<const engine::AudioClip>>(&asset);
                // Catches both another asset type and a null clip pointer, so this path never
                // caches an empty clip that later hits would put on a source.
                if (clip == nullptr || !*clip) {
                    engine::Log::Error(
                        "data:{1}\ndata as AudioClip:{2}\nasset:{3}\n PlaySoundByIdError = {0}",
                        "the asset is not an audio clip", assetName, "null", assetName);
                    return;
                }
                entry = ClipDictionary.emplace(name, *clip).first;
            }
            // The caller's source may have gone with its node while the clip loaded.
            if (engine::Node* node = source.Get()) {
                if (auto* target = node->GetComponent<AudioSource>())
                    ApplyClip(*target, entry->second, params, IsPlay);
            }
        };
        // A failed load only logs: the source keeps what it had, and since nothing was cached the
        // next request loads again.
        callbacks.failure = [name = row->AssetName](
                                const std::string& assetName, engine::AssetLoadStatus /*status*/,
                                const std::string& errorMessage, const std::any& /*data*/) {
            engine::Log::Error("Can not load  '{0}' from '{1}' with error message '{2}'.", name, assetName,
                               errorMessage);
        };
        resource->LoadAsset(assetPath, engine::AssetType::AudioClip, Constant::AssetPriority::SoundAsset,
                            std::move(callbacks), std::move(userData));
    }
    // Reached on a cache hit and during a load alike, since routing does not depend on the clip.
    // Without the group the source keeps its present output.
    if (framework::SoundGroup* group = soundComponent.GetSoundGroup(SoundGroupName)) {
        audioSource.SetOutputAudioMixerGroup(group->Helper().AudioMixerGroup());
    }
}

bool SoundExtension::StopSound(framework::SoundComponent& soundComponent, std::optional<int>& serialId) {
    if (!serialId) return false;
    const bool stopped = soundComponent.StopSound(*serialId);
    // Cleared even when the module reports that it stopped nothing, so the caller can not use an
    // old serial id twice.
    serialId.reset();
    return stopped;
}

bool SoundExtension::IsMuted(framework::SoundComponent& soundComponent, std::string_view soundGroupName) {
    const framework::SoundGroup* group = FindGroup(soundComponent, soundGroupName);
    return group == nullptr || group->Mute();
}

void SoundExtension::Mute(framework::SoundComponent& soundComponent, std::string_view soundGroupName,
                          bool mute) {
    framework::SoundGroup* group = FindGroup(soundComponent, soundGroupName);
    if (group == nullptr) return;
    group->SetMute(mute);
    if (framework::SettingComponent* setting = GameEntry::Setting()) {
        // The pattern takes the group name, so the group "Music" is stored under
        // "Setting.MusicMuted".
        setting->SetBool(engine::Log::Format(Constant::Setting::GroupMuted, soundGroupName), mute);
        setting->Save();
    }
}

float SoundExtension::GetVolume(framework::SoundComponent& soundComponent, std::string_view soundGroupName) {
    const framework::SoundGroup* group = FindGroup(soundComponent, soundGroupName);
    return group == nullptr ? 0.0f : group->Volume();
}

void SoundExtension::SetVolume(framework::SoundComponent& soundComponent, std::string_view soundGroupName,
                               float volume) {
    framework::SoundGroup* group = FindGroup(soundComponent, soundGroupName);
    if (group == nullptr) return;
    group->SetVolume(volume);
    if (framework::SettingComponent* setting = GameEntry::Setting()) {
        // Stores the value passed in, not one read back from the group, and saves on every change.
        setting->SetFloat(engine::Log::Format(Constant::Setting::GroupVolume, soundGroupName), volume);
        setting->Save();
    }
}

}  // namespace zorvek
