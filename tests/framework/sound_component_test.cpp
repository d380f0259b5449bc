/*
 * Follows a sound from PlaySound through the loading of its clip to the audio device, and back
 * when it is stopped or ends. PlaySound returns a serial id; the clip arrives with assets.Update
 * unless it is loaded already, and then an agent of the named group plays it. The silent device
 * makes time explicit: the tests step it with device->Update, and sound.Update then releases what
 * has ended, so the device has to be stepped first.
 */
#include "framework/sound/sound_component.h"

#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "engine/asset_loader.h"
#include "engine/audio_silent.h"
#include "engine/trace.h"
#include "support/audio_clip_bytes.h"
#include "support/log_capture.h"
#include "support/temp_dir.h"

namespace {

using zorvek::test::LogCapture;

using framework::PlaySoundParams;
using framework::SoundComponent;

constexpr const char* kShort = "Assets/Sounds/short.wav";  // 0.1 s
constexpr const char* kLong = "Assets/Sounds/long.wav";    // 5 s
constexpr const char* kMissing = "Assets/Sounds/missing.wav";

class SoundComponentTest : public ::testing::Test {
  protected:
    SoundComponentTest() {
        std::filesystem::create_directories(dir.Path() / "Sounds");
        Write("short.wav", zorvek::test::WavBytes(0.1));
        Write("long.wav", zorvek::test::WavBytes(5.0));
        // The root takes the place of "Assets": Assets/Sounds/short.wav is read from the Sounds
        // folder of the temporary directory.
        assets.SetSearchRoots({dir.Path()});
        auto installed = std::make_unique<engine::SilentAudioDevice>();
        // Taken before the move, because installed is empty afterwards. SetAudio owns the device
        // from then on.
        device = installed.get();
        engine::SetAudio(std::move(installed));
        // Music gets one agent and volume 0.5, UISound two agents; this limits how many sounds can
        // play side by side below.
        sound.AddSoundGroup("Music", 1, false, 0.5f);
        sound.AddSoundGroup("UISound", 2);
    }
    ~SoundComponentTest() override {
        // The module is shut down while the device is still installed. After SetAudio(nullptr) the
        // device pointer must not be used.
        sound.Shutdown();
        engine::SetAudio(nullptr);
    }

    void Write(const std::string& name, const std::vector<std::uint8_t>& bytes) const {
        std::ofstream file(dir.Path() / "Sounds" / name, std::ios::binary);
        file.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    }

    // What the device plays for a sound of the module; 0 when it plays nothing for it.
    float Volume(int serialId) const {
        const auto* playing = sound.GetPlayingSound(serialId);
        // A muted sound gives 0 as well, so a test that must tell muted from absent also checks
        // GetPlayingSound.
        return playing == nullptr ? 0.0f : device->CurrentVolume(playing->handle);
    }

    static PlaySoundParams Params(int priority, float volumeInGroup = 1.0f, bool loop = false) {
        PlaySoundParams params;
        params.Priority = priority;
        params.VolumeInSoundGroup = volumeInGroup;
        params.Loop = loop;
        return params;
    }

    zorvek::test::TempDir dir;
    engine::AssetLoader assets;
    engine::SilentAudioDevice* device = nullptr;
    // Built from assets, so it is declared after it and destroyed before it.
    SoundComponent sound{assets};
};

TEST_F(SoundComponentTest, AClipLoadsAsynchronouslyThenPlaysAtGroupTimesSoundVolume) {
    std::vector<std::string> trace;
    engine::Trace::SetFrame(0);
    // The sink refers to the local vector, so it is closed before the test ends.
    engine::Trace::OpenSink([&trace](const std::string& line) { trace.push_back(line); });
    const int serialId = sound.PlaySound(kLong, "Music", 20, Params(64, 0.8f, true), std::string("battle"));
    engine::Trace::Close();
    // The line is there before the clip has loaded: the request is traced, not the start of
    // playback.
    ASSERT_EQ(trace.size(), 1u);
    EXPECT_EQ(trace[0], R"({"frame":0,"kind":"sound","id":)" + std::to_string(serialId) +
                            R"(,"group":"Music","asset":"Assets/Sounds/long.wav"})");

    EXPECT_TRUE(sound.IsLoadingSound(serialId));
    EXPECT_EQ(sound.GetPlayingSound(serialId), nullptr);
    assets.Update();
    EXPECT_FALSE(sound.IsLoadingSound(serialId));
    const auto* playing = sound.GetPlayingSound(serialId);
    ASSERT_NE(playing, nullptr);
    EXPECT_EQ(playing->assetName, kLong);
    EXPECT_EQ(std::any_cast<std::string>(playing->userData), "battle");
    EXPECT_TRUE(device->IsLooping(playing->handle));
    // Group volume 0.5 times sound volume 0.8 is 0.4.
    EXPECT_FLOAT_EQ(Volume(serialId), 0.4f);
}

TEST_F(SoundComponentTest, GroupMuteAndVolumeReachPlayingSounds) {
    const int first = sound.PlaySound(kLong, "UISound", 30, Params(0, 0.5f));
    PlaySoundParams muted = Params(0);
    muted.MuteInSoundGroup = true;
    const int second = sound.PlaySound(kLong, "UISound", 30, muted);
    assets.Update();
    EXPECT_FLOAT_EQ(Volume(first), 0.5f);
    EXPECT_FLOAT_EQ(Volume(second), 0.0f);
    // Muted is not stopped: the second sound still exists at volume 0.
    ASSERT_NE(sound.GetPlayingSound(second), nullptr);

    auto* group = sound.GetSoundGroup("UISound");
    ASSERT_NE(group, nullptr);
    // 0.5 for the group times 0.5 for the sound is 0.25.
    group->SetVolume(0.5f);
    EXPECT_FLOAT_EQ(Volume(first), 0.25f);
    group->SetMute(true);
    EXPECT_FLOAT_EQ(Volume(first), 0.0f);
    group->SetMute(false);
    // Too high, so it is cut to 1.0, and the first sound is at 1.0 * 0.5 = 0.5 instead of 1.5.
    group->SetVolume(3.0f);
    EXPECT_FLOAT_EQ(group->Volume(), 1.0f);
    EXPECT_FLOAT_EQ(Volume(first), 0.5f);
}

TEST_F(SoundComponentTest, ClipsAreLoadedOncePerPathAndThenPlayAtOnce) {
    const int first = sound.PlaySound(kShort, "UISound");
    const int second = sound.PlaySound(kShort, "UISound");
    // Two plays of the same path share one pending load, and one update starts both, as UISound
    // has two agents.
    EXPECT_EQ(assets.GetPendingCount(), 1u);
    assets.Update();
    EXPECT_NE(sound.GetPlayingSound(first), nullptr);
    EXPECT_NE(sound.GetPlayingSound(second), nullptr);

    // The clip is in memory by now, so this play starts within the call and leaves nothing
    // pending.
    const int third = sound.PlaySound(kShort, "Music");
    EXPECT_EQ(assets.GetPendingCount(), 0u);
    EXPECT_FALSE(sound.IsLoadingSound(third));
    EXPECT_NE(sound.GetPlayingSound(third), nullptr);
}

TEST_F(SoundComponentTest, StoppingWhileLoadingCancelsThePlay) {
    const int cancelled = sound.PlaySound(kLong, "UISound");
    const int kept = sound.PlaySound(kLong, "UISound");
    // Both plays wait for the same clip; cancelling one id must not take the clip from the other.
    EXPECT_TRUE(sound.StopSound(cancelled));
    EXPECT_FALSE(sound.StopSound(cancelled));
    assets.Update();
    EXPECT_EQ(sound.GetPlayingSound(cancelled), nullptr);
    EXPECT_NE(sound.GetPlayingSound(kept), nullptr);
    EXPECT_EQ(device->PlayingCount(), 1u);

    const int later = sound.PlaySound(kShort, "UISound");
    // One UISound agent is free at this point, so the sound is absent because it was cancelled,
    // not for want of room.
    sound.StopAllLoadingSounds();
    assets.Update();
    EXPECT_EQ(sound.GetPlayingSound(later), nullptr);
    EXPECT_TRUE(sound.GetAllLoadingSoundSerialIds().empty());
}

TEST_F(SoundComponentTest, StopFadesOutOnTheDeviceAndEndedSoundsAreReleased) {
    const int music = sound.PlaySound(kLong, "Music", 20, Params(0, 1.0f, true));
    const int click = sound.PlaySound(kShort, "UISound");
    assets.Update();
    // Kept now, because the module forgets the sound as soon as StopSound is called, and the fade
    // can then be followed only through the handle.
    const auto musicHandle = sound.GetPlayingSound(music)->handle;

    EXPECT_TRUE(sound.StopSound(music, 1.0f));
    EXPECT_EQ(sound.GetPlayingSound(music), nullptr);
    EXPECT_FALSE(sound.StopSound(music));
    // Half of the one second fade: the music still sounds, while the 0.1 s click has run out. Its
    // agent is released by sound.Update below.
    device->Update(0.5f);
    EXPECT_TRUE(device->IsPlaying(musicHandle));

    sound.Update(0.5f, 0.5f);
    EXPECT_EQ(sound.GetPlayingSound(click), nullptr);
    EXPECT_EQ(sound.GetSoundGroup("UISound")->PlayingCount(), 0);
    // The second half second completes the fade.
    device->Update(0.5f);
    EXPECT_FALSE(device->IsPlaying(musicHandle));
}

TEST_F(SoundComponentTest, ABusyGroupGivesAnAgentOnlyToAnEqualOrHigherPriority) {
    struct Case {
        const char* name;
        bool avoidSamePriority;
        int newPriority;
        bool replaces;
    };
    const Case cases[] = {
        {"lower", false, 3, false},
        {"equal", false, 5, true},
        {"equal avoided", true, 5, false},
        {"higher", true, 7, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Frees the single Music agent, so the sound of priority 5 starts in an empty group in
        // each case.
        sound.StopAllLoadedSounds();
        auto* group = sound.GetSoundGroup("Music");
        group->SetAvoidBeingReplacedBySamePriority(c.avoidSamePriority);
        const int old = sound.PlaySound(kLong, "Music", 0, Params(5));
        // After this the clip is loaded, so the incoming play is decided within its own call.
        assets.Update();
        LogCapture log;
        const int incoming = sound.PlaySound(kLong, "Music", 0, Params(c.newPriority));
        // Against the old 5, a new 3 is refused, a new 5 wins unless the group avoids it, and a 7
        // wins either way. A refusal leaves a log line.
        EXPECT_EQ(sound.GetPlayingSound(old) == nullptr, c.replaces);
        EXPECT_EQ(sound.GetPlayingSound(incoming) != nullptr, c.replaces);
        EXPECT_EQ(log.lines.empty(), c.replaces);
        EXPECT_EQ(group->PlayingCount(), 1);
    }
}

TEST_F(SoundComponentTest, FailuresAreLoggedAndPlayNothing) {
    LogCapture log;
    const int missing = sound.PlaySound(kMissing, "UISound");
    // An unknown group is refused within the call, while the missing file is noticed on
    // assets.Update. So 'Voice' is logged first although it was asked for second.
    const int noGroup = sound.PlaySound(kShort, "Voice");
    EXPECT_NE(missing, noGroup);
    EXPECT_FALSE(sound.IsLoadingSound(noGroup));
    assets.Update();
    EXPECT_FALSE(sound.IsLoadingSound(missing));
    EXPECT_EQ(device->PlayingCount(), 0u);
    ASSERT_EQ(log.lines.size(), 2u);
    EXPECT_NE(log.lines[0].find("'Voice'"), std::string::npos) << log.lines[0];
    EXPECT_NE(log.lines[1].find("missing.wav"), std::string::npos) << log.lines[1];
    EXPECT_EQ(log.lines[1].rfind("warning:", 0), 0u);

    // A name in use and an empty name are refused, so the count stays at the fixture's two groups.
    EXPECT_FALSE(sound.AddSoundGroup("Music"));
    EXPECT_FALSE(sound.AddSoundGroup(""));
    EXPECT_EQ(sound.SoundGroupCount(), 2);
}

TEST_F(SoundComponentTest, AModuleGoneBeforeItsClipArrivesIsLeftAlone) {
    auto early = std::make_unique<SoundComponent>(assets);
    early->AddSoundGroup("Sound");
    early->PlaySound(kShort, "Sound");
    // The load is still pending in assets, which outlives this module; when the clip arrives,
    // nothing may reach into the destroyed object.
    early.reset();
    assets.Update();
    EXPECT_EQ(device->PlayingCount(), 0u);
}

}  // namespace
