// The sound module: named sound groups, sounds played by asset path and stopped by serial id.
#pragma once

#include <any>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/asset.h"
#include "framework/framework_component.h"
#include "framework/sound/play_sound_params.h"
#include "framework/sound/sound_group.h"
#include "framework/sound/sound_group_helper.h"

namespace engine {
class AssetLoader;
}

namespace framework {

// Clips are loaded through the engine's asset loader (once per path, then kept) and played on
// engine::Audio(). The audio device takes loop, volume and fades; the other play parameters are
// kept with the sound for devices that place or pitch sounds. Failures are logged as warnings;
// the serial id is returned all the same, and stopping it then answers false. Every play writes
// a trace line {"kind":"sound","id":SERIAL,"group":NAME,"asset":PATH}. The audio device itself is
// advanced by the frame loop's owner; Update only frees the agents of sounds that have ended.
class SoundComponent final : public FrameworkComponent {
  public:
    static constexpr float DefaultFadeOutSeconds = 0.0f;

    // `assets` must outlive this module.
    explicit SoundComponent(engine::AssetLoader& assets);
    ~SoundComponent() override;

    // False (with a warning) for an empty name or one already taken; agentCount below 1 counts as 1.
    bool AddSoundGroup(std::string soundGroupName, int soundAgentCount = 1, bool mute = false,
                       float volume = 1.0f, SoundGroupHelper helper = {});
    bool HasSoundGroup(std::string_view soundGroupName) const {
        return GetSoundGroup(soundGroupName) != nullptr;
    }
    // Null when there is no such group.
    SoundGroup* GetSoundGroup(std::string_view soundGroupName) const;
    std::vector<SoundGroup*> GetAllSoundGroups() const;
    int SoundGroupCount() const { return static_cast<int>(m_Groups.size()); }

    // `priority` orders the clip's load among other assets; params.Priority is the playback priority.
    int PlaySound(std::string soundAssetName, std::string soundGroupName, int priority = 0,
                  const PlaySoundParams& playSoundParams = {}, std::any userData = {});
    // Stops a playing sound (fading out) or cancels one still loading. False when it is neither.
    bool StopSound(int serialId, float fadeOutSeconds = DefaultFadeOutSeconds);
    void StopAllLoadingSounds();
    void StopAllLoadedSounds(float fadeOutSeconds = DefaultFadeOutSeconds);

    bool IsLoadingSound(int serialId) const;
    std::vector<int> GetAllLoadingSoundSerialIds() const;
    // The group and record of a playing sound; null when it is not playing.
    const SoundGroup::PlayingSound* GetPlayingSound(int serialId) const;

    void Update(float elapseSeconds, float realElapseSeconds) override;
    void Shutdown() override;

  private:
    struct LoadingSound {
        int serialId = 0;
        std::string groupName;
        PlaySoundParams params;
        std::any userData;
    };

    void Start(const LoadingSound& sound, const std::string& assetName,
               const std::shared_ptr<const engine::AudioClip>& clip);
    void OnClipLoaded(const std::string& assetName, const engine::Asset& asset);
    void OnClipFailed(const std::string& assetName, const std::string& errorMessage);

    engine::AssetLoader& m_Assets;
    std::map<std::string, std::unique_ptr<SoundGroup>, std::less<>> m_Groups;
    std::map<std::string, std::shared_ptr<const engine::AudioClip>, std::less<>> m_Clips;
    // Sounds waiting for their clip, by asset path; one load is in flight per path.
    std::map<std::string, std::vector<LoadingSound>, std::less<>> m_Loading;
    int m_Serial = 0;
    // Load callbacks that arrive after this module is gone see it expired.
    std::shared_ptr<bool> m_Alive = std::make_shared<bool>(true);
};

}  // namespace framework
