/*
 * Plays the game's sound files through the SDL audio device and follows the handle that Play
 * returns: started, looping, fading, stopped or run out. The fixture opens a new device for each
 * test, and the end of a one-shot clip is awaited by alternating short sleeps with Update. A
 * handle of 0 means that nothing was started, and a handle whose voice has ended must go on saying
 * so after later sounds begin.
 */
#include "backends/sdl2/sdl_audio_device.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <thread>

namespace {

using engine::AudioClip;
using engine::SdlAudioDevice;

std::shared_ptr<const AudioClip> LoadSound(const std::string& name) {
    const std::string path =
        std::string(ZORVEK_TEST_SOURCE_DIR) + "/assets/GameMain/GMResources/Sounds/" + name + ".ogg";
    std::ifstream file(path, std::ios::binary);
    std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    return std::make_shared<const AudioClip>(AudioClip{name, std::move(bytes)});
}

// Runs on SDL's dummy output, which consumes sound in real time without a sound card.
class SdlAudioDeviceTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // Must come before Open, as SDL reads the variable when its audio starts. The last
        // argument replaces a value set from outside.
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        std::string error;
        device = SdlAudioDevice::Open(error);
        ASSERT_NE(device, nullptr) << error;
    }
    void TearDown() override { unsetenv("SDL_AUDIODRIVER"); }

    // Steps Update with real time until the predicate holds or a second has passed.
    template <typename Predicate>
    bool UpdateUntil(Predicate done) {
        for (int i = 0; i < 100 && !done(); ++i) {
            // The sleep lets the output consume sound in real time, and Update is told of the same
            // 10 ms.
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
            device->Update(0.01f);
        }
        // Asked once more, so that the hundredth Update still counts.
        return done();
    }

    std::unique_ptr<SdlAudioDevice> device;
};

TEST_F(SdlAudioDeviceTest, AShortClipPlaysAndEnds) {
    const auto click = LoadSound("Button");
    const auto handle = device->Play(click, false, 1.0f, 0.0f);
    ASSERT_NE(handle, 0u);
    EXPECT_TRUE(device->IsPlaying(handle));
    EXPECT_TRUE(UpdateUntil([&] { return !device->IsPlaying(handle); }));
    EXPECT_FALSE(device->Stop(handle, 0.0f));
}

TEST_F(SdlAudioDeviceTest, LoopsUntilStoppedAndFadesOut) {
    const auto music = LoadSound("BGM");
    const auto looping = device->Play(music, true, 0.8f, 0.05f);
    ASSERT_NE(looping, 0u);
    device->Update(0.1f);
    EXPECT_TRUE(device->IsPlaying(looping));
    EXPECT_TRUE(device->Stop(looping, 0.05f));
    // Still heard while it fades.
    EXPECT_TRUE(device->IsPlaying(looping));
    // The fade follows the seconds given to Update, not the clock: 0.06 passes the fade of 0.05,
    // so one step without sleeping ends the voice.
    device->Update(0.06f);
    EXPECT_FALSE(device->IsPlaying(looping));
    const auto again = device->Play(music, true, 0.8f, 0.0f);
    // With a fade of 0 the voice ends inside Stop, and no Update is needed.
    EXPECT_TRUE(device->Stop(again, 0.0f));
    EXPECT_FALSE(device->IsPlaying(again));
}

TEST_F(SdlAudioDeviceTest, AHandleOfAFinishedVoiceStaysFinishedWhenItsChannelIsReused) {
    const auto click = LoadSound("Explode");
    const auto first = device->Play(click, false, 1.0f, 0.0f);
    ASSERT_TRUE(UpdateUntil([&] { return !device->IsPlaying(first); }));
    // Every channel is taken again; one of them is the first voice's.
    std::vector<engine::AudioDevice::Handle> later;
    // Looping, so that none of them ends by itself between the checks below.
    for (int i = 0; i < 20; ++i) later.push_back(device->Play(click, true, 1.0f, 0.0f));
    for (const auto handle : later) EXPECT_TRUE(device->IsPlaying(handle));
    EXPECT_FALSE(device->IsPlaying(first));
    EXPECT_FALSE(device->Stop(first, 0.0f));
    // Asked again because the Stop of the old handle must not silence the voice that now has its
    // channel.
    for (const auto handle : later) EXPECT_TRUE(device->IsPlaying(handle));
}

TEST_F(SdlAudioDeviceTest, BytesThatAreNoSoundGiveNoHandle) {
    const auto noise = std::make_shared<const AudioClip>(AudioClip{"noise", {1, 2, 3, 4, 5}});
    EXPECT_EQ(device->Play(noise, false, 1.0f, 0.0f), 0u);
    EXPECT_EQ(device->Play(nullptr, false, 1.0f, 0.0f), 0u);
    EXPECT_EQ(device->Play(std::make_shared<const AudioClip>(), false, 1.0f, 0.0f), 0u);
}

}  // namespace
