/*
 * Plays music and UI sounds through SoundExtension on a silent audio device and checks what plays,
 * what is stored and what is logged. A play call yields a serial id, or an empty one when it is
 * refused, and the tests run a frame before they expect the sound to be playing. SoundExtension
 * keeps the current music and the loaded clips in static members, while the on and off switches
 * are read from GMDictionaryData.
 */
#include "ui/sound_extension.h"

#include <gtest/gtest.h>

#include <optional>

#include "data/store/gm_dictionary_data.h"
#include "engine/audio_device.h"
#include "engine/audio_silent.h"
#include "ui/audio_source.h"
#include "ui_test_world.h"

namespace {

using zorvek::SoundExtension;
using zorvek::test::LogCapture;

// Ids of rows in the sound tables. The tests use 77 for an id that has no row.
constexpr int kMusic = 1;
constexpr int kButton = 3;

class SoundExtensionTest : public ::testing::Test {
  protected:
    void SetUp() override {
        auto device = std::make_unique<engine::SilentAudioDevice>();
        // Taken before the move, which hands the device over to the engine; the raw pointer serves
        // to count what plays.
        audio = device.get();
        engine::SetAudio(std::move(device));
    }
    // Takes the device out while the world still exists, since members are destroyed after
    // TearDown. The audio pointer must not be used from here on.
    void TearDown() override { engine::SetAudio(nullptr); }

    // An empty id counts as not playing, and the order of the test keeps it from being
    // dereferenced.
    bool Playing(std::optional<int> serialId) {
        return serialId && world.Sound().GetPlayingSound(*serialId) != nullptr;
    }
    void SetSwitch(std::string_view key, int value) {
        zorvek::GMDictionaryData::Instance().SetValue(key, value, false);
    }

    zorvek_test::UITestWorld world;
    engine::SilentAudioDevice* audio = nullptr;
    LogCapture log;
};

TEST_F(SoundExtensionTest, SecondMusicReplacesTheFirstAtOnce) {
    const std::optional<int> first = SoundExtension::PlayMusic(world.Sound(), kMusic);
    world.Frames(1);
    ASSERT_TRUE(Playing(first));
    const std::optional<int> second = SoundExtension::PlayMusic(world.Sound(), kMusic);
    world.Frames(1);
    EXPECT_FALSE(Playing(first));
    EXPECT_TRUE(Playing(second));
    EXPECT_EQ(SoundExtension::s_MusicSerialId, second);
    // One sound and not two, so the first has left the device and does not overlap the second.
    EXPECT_EQ(audio->PlayingCount(), 1u);
    const auto* music = world.Sound().GetPlayingSound(*second);
    EXPECT_TRUE(music->params.Loop);
    EXPECT_FLOAT_EQ(music->params.FadeInSeconds, SoundExtension::FadeVolumeDuration);
    EXPECT_EQ(music->params.Priority, 64);
}

TEST_F(SoundExtensionTest, MusicSwitchedOffNeitherStartsNorStopsMusic) {
    const std::optional<int> playing = SoundExtension::PlayMusic(world.Sound(), kMusic);
    world.Frames(1);
    SetSwitch(SoundExtension::MusicSwitchKey, 0);
    // The switch is consulted before the current music is touched, so a refused call leaves both
    // the sound and its serial id as they were.
    EXPECT_FALSE(SoundExtension::PlayMusic(world.Sound(), kMusic));
    world.Frames(1);
    EXPECT_TRUE(Playing(playing));
    EXPECT_EQ(SoundExtension::s_MusicSerialId, playing);
}

TEST_F(SoundExtensionTest, MissingMusicRowStopsTheMusicAndWarns) {
    const std::optional<int> playing = SoundExtension::PlayMusic(world.Sound(), kMusic);
    world.Frames(1);
    // Here the old music is stopped although the new one cannot start: its id is cleared, and
    // mMusicId already holds 77 when the row turns out to be missing.
    EXPECT_FALSE(SoundExtension::PlayMusic(world.Sound(), 77));
    EXPECT_TRUE(log.Has(engine::LogLevel::Warning, "Can not load music '77' from data table."));
    world.Frames(1);
    EXPECT_FALSE(Playing(playing));
    EXPECT_FALSE(SoundExtension::s_MusicSerialId);
    EXPECT_EQ(SoundExtension::mMusicId, 77);
}

TEST_F(SoundExtensionTest, UISoundHonoursTheSoundSwitchAndTheRow) {
    const std::optional<int> click = SoundExtension::PlayUISound(world.Sound(), kButton);
    ASSERT_TRUE(click);
    // The id is handed out while the clip is still loading, as no frame has run yet.
    EXPECT_TRUE(world.Sound().IsLoadingSound(*click));

    SetSwitch(SoundExtension::SoundSwitchKey, 0);
    log.Clear();
    EXPECT_FALSE(SoundExtension::PlayUISound(world.Sound(), kButton));
    EXPECT_FALSE(SoundExtension::PlayUISound(world.Sound(), 77));
    // Not even the missing row 77 is reported, so the switch is checked before the table. Once it
    // is on again, the same id gets as far as the lookup and warns.
    EXPECT_EQ(log.Count(engine::LogLevel::Warning), 0u);

    SetSwitch(SoundExtension::SoundSwitchKey, 1);
    EXPECT_FALSE(SoundExtension::PlaySoundById(world.Sound(), 77));
    EXPECT_TRUE(log.Has(engine::LogLevel::Warning, "Can not load UI sound '77' from data table."));
}

TEST_F(SoundExtensionTest, SwitchThatIsNotANumberCountsAsOn) {
    zorvek::GMDictionaryData::Instance().SetValue(SoundExtension::SoundSwitchKey, "loud");
    EXPECT_TRUE(SoundExtension::PlayUISound(world.Sound(), kButton));
    // The unreadable value costs one warning, and the sound is then played as if the switch were
    // on.
    EXPECT_EQ(log.Count(engine::LogLevel::Warning), 1u);
}

TEST_F(SoundExtensionTest, StopSoundClearsTheVariable) {
    std::optional<int> loop = SoundExtension::PlayUISound(world.Sound(), kButton, true);
    world.Frames(1);
    ASSERT_TRUE(Playing(loop));
    // The id is passed by reference and emptied by the stop, so the second call has nothing to
    // stop and returns false.
    EXPECT_TRUE(SoundExtension::StopSound(world.Sound(), loop));
    EXPECT_FALSE(loop);
    EXPECT_FALSE(SoundExtension::StopSound(world.Sound(), loop));
}

TEST_F(SoundExtensionTest, GroupMuteAndVolumeAreStoredInTheSettings) {
    SoundExtension::Mute(world.Sound(), "UISound", true);
    SoundExtension::SetVolume(world.Sound(), "Music", 0.25f);
    EXPECT_TRUE(SoundExtension::IsMuted(world.Sound(), "UISound"));
    // The setting's key is built from the group name: "Setting." + "UISound" + "Muted", and in the
    // same way "Setting.MusicVolume".
    EXPECT_TRUE(world.Setting().GetBool("Setting.UISoundMuted"));
    EXPECT_FLOAT_EQ(SoundExtension::GetVolume(world.Sound(), "Music"), 0.25f);
    EXPECT_FLOAT_EQ(world.Setting().GetFloat("Setting.MusicVolume"), 0.25f);

    // A group that cannot be found still gets an answer: an empty name reads as muted, and the
    // volume of an unknown group reads as 0.
    EXPECT_TRUE(SoundExtension::IsMuted(world.Sound(), ""));
    EXPECT_TRUE(log.Has(engine::LogLevel::Warning, "Sound group is invalid."));
    SoundExtension::SetVolume(world.Sound(), "Voices", 0.5f);
    EXPECT_TRUE(log.Has(engine::LogLevel::Warning, "Sound group 'Voices' is invalid."));
    EXPECT_FLOAT_EQ(SoundExtension::GetVolume(world.Sound(), "Voices"), 0.0f);
    // The refused volume is not stored either, so no setting is left behind for a group that does
    // not exist.
    EXPECT_FALSE(world.Setting().HasSetting("Setting.VoicesVolume"));
}

TEST_F(SoundExtensionTest, AudioSourceVariantLoadsTheClipOnceAndPlaysIt) {
    engine::Node node("Speaker");
    auto& source = node.AddComponent<zorvek::AudioSource>();
    SoundExtension::PlaySoundById(world.Sound(), kButton, source, true, false);
    // The mixer group is set within the call, while the clip arrives with the next frame.
    EXPECT_EQ(source.GetOutputAudioMixerGroup(),
              world.Sound().GetSoundGroup("Sound")->Helper().AudioMixerGroup());
    EXPECT_EQ(source.GetClip(), nullptr);
    world.Frames(1);
    ASSERT_NE(source.GetClip(), nullptr);
    EXPECT_EQ(source.GetPriority(), 128);
    EXPECT_EQ(SoundExtension::ClipDictionary.size(), 1u);

    engine::Node otherNode("Other");
    auto& other = otherNode.AddComponent<zorvek::AudioSource>();
    SoundExtension::PlaySoundById(world.Sound(), kButton, other, false, true);
    // No frame has run since the second call, so the clip must come from ClipDictionary and be the
    // same object.
    EXPECT_EQ(other.GetClip(), source.GetClip());
    EXPECT_TRUE(other.GetLoop());
    // The last two arguments are reversed against the first call: this source is set to loop but
    // is not started.
    EXPECT_FALSE(other.IsPlaying());
}

}  // namespace
