// The game's front to the sound module: music and sounds by sound-table id, switches, group mute and volume.
#pragma once

#include <any>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>

#include "engine/asset.h"

namespace framework {
class SoundComponent;
}

namespace zorvek {

class AudioSource;

// The sound module comes first in every call, as GameEntry::Sound() gives it. Sounds are played
// from the sound asset path of the row's AssetName; missing rows log a warning and play nothing.
class SoundExtension {
  public:
    SoundExtension() = delete;

    static constexpr std::string_view MusicGroupName = "Music";
    static constexpr std::string_view SoundGroupName = "Sound";
    static constexpr std::string_view UISoundGroupName = "UISound";
    // Seconds of the music's fade-in.
    static constexpr float FadeVolumeDuration = 1.0f;
    // The player's switches in the dictionary data: 1 (the default) on, 0 off.
    static constexpr std::string_view SoundSwitchKey = "SoundSwitch";
    static constexpr std::string_view MusicSwitchKey = "MusicSwitch";

    // The music that is playing.
    static inline std::optional<int> s_MusicSerialId;
    // Clips loaded for the audio-source variant of PlaySoundById, by asset name.
    static inline std::unordered_map<std::string, std::shared_ptr<const engine::AudioClip>> ClipDictionary;
    // Sound id of the last music requested.
    static inline int mMusicId = 0;

    // With "MusicSwitch" off nothing changes; otherwise the current music stops at once and the
    // row's music starts looping with a fade-in.
    static std::optional<int> PlayMusic(framework::SoundComponent& soundComponent, int musicId,
                                        std::any userData = {});
    static void StopMusic(framework::SoundComponent& soundComponent);
    static std::optional<int> RestPlayMusic(framework::SoundComponent& soundComponent,
                                            std::any userData = {});

    // In the "UISound" group, unless "SoundSwitch" is off.
    static std::optional<int> PlayUISound(framework::SoundComponent& soundComponent, int soundId,
                                          bool IsLoop = false, std::any userData = {});
    // In the "Sound" group, unless "SoundSwitch" is off.
    static std::optional<int> PlaySoundById(framework::SoundComponent& soundComponent, int soundId,
                                            bool IsLoop = false, std::any userData = {});
    // An asset by name in the "Sound" group, without switch or row.
    static std::optional<int> PlaySpecialSound(framework::SoundComponent& soundComponent,
                                               std::string_view assetName, float pitch, float volume,
                                               bool isLoop);
    // Through the caller's own source: the clip (loaded once, then from ClipDictionary) is put
    // on the source with the row's volume and started when IsPlay. The source is routed through
    // the "Sound" group's mixer group at once, before the clip arrives.
    static void PlaySoundById(framework::SoundComponent& soundComponent, int soundId,
                              AudioSource& audioSource, bool IsPlay, bool IsLoop, std::any userData = {});

    // Stops the sound (default fade-out) and clears the variable; false when it held nothing.
    static bool StopSound(framework::SoundComponent& soundComponent, std::optional<int>& serialId);

    // A missing group warns and reads as muted / volume 0; setting it changes nothing. Setting
    // stores "Setting.{0}Muted" / "Setting.{0}Volume" and saves the settings.
    static bool IsMuted(framework::SoundComponent& soundComponent, std::string_view soundGroupName);
    static void Mute(framework::SoundComponent& soundComponent, std::string_view soundGroupName, bool mute);
    static float GetVolume(framework::SoundComponent& soundComponent, std::string_view soundGroupName);
    static void SetVolume(framework::SoundComponent& soundComponent, std::string_view soundGroupName,
                          float volume);

    // Whether a switch of the dictionary data is on (missing or unreadable: byDefault).
    static bool IsSwitchOn(std::string_view key, bool byDefault = true);
};

}  // namespace zorvek
