/*
 * Exercises an audio device that keeps time without needing sound output: it works out clip
 * lengths from WAV and Ogg Vorbis bytes and tracks loops, volumes and fades per handle. Play hands
 * out the handle and Update moves time forward, so the checks depend on simulated seconds, not on
 * the wall clock. The last test swaps the process-wide device and ends with a silent one installed
 * again.
 */
#include "engine/audio_silent.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <memory>

#include "support/audio_clip_bytes.h"

namespace {

using engine::AudioClip;
using engine::SilentAudioDevice;

std::shared_ptr<const AudioClip> Clip(std::vector<std::uint8_t> bytes) {
    return std::make_shared<const AudioClip>(AudioClip{"clip", std::move(bytes)});
}

// Takes the bytes by value, so the caller's clip stays whole; a size above the current one would
// pad with zeros instead of cutting.
std::vector<std::uint8_t> CutOff(std::vector<std::uint8_t> bytes, std::size_t size) {
    bytes.resize(size);
    return bytes;
}

TEST(SilentAudioDeviceTest, ClipDurationComesFromTheFileHeader) {
    struct Case {
        const char* name;
        std::vector<std::uint8_t> bytes;
        std::optional<double> expected;
    };
    // Ogg lengths are samples divided by rate, 88200 / 44100 = 2.0 s, so a rate of 0 can give no
    // length. The WAV is cut to 30 bytes, less than the usual 44-byte header.
    const Case cases[] = {
        {"wav 8 kHz", zorvek::test::WavBytes(0.5), 0.5},
        {"wav 22 kHz", zorvek::test::WavBytes(1.25, 22050), 1.25},
        {"ogg 44.1 kHz", zorvek::test::OggVorbisBytes(44100, 88200), 2.0},
        {"ogg 48 kHz", zorvek::test::OggVorbisBytes(48000, 12000), 0.25},
        {"ogg without rate", zorvek::test::OggVorbisBytes(0, 100), std::nullopt},
        {"cut-off wav", CutOff(zorvek::test::WavBytes(1.0), 30), std::nullopt},
        {"not a sound file", {'a', 'b', 'c'}, std::nullopt},
        {"empty", {}, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto duration = SilentAudioDevice::ClipDuration(AudioClip{"clip", c.bytes});
        // Stops the test on a mismatch, so the dereference of the expected value below is reached
        // only when both sides hold one.
        ASSERT_EQ(duration.has_value(), c.expected.has_value());
        if (duration) {
            EXPECT_NEAR(*duration, *c.expected, 1e-3);
        }
    }
}

TEST(SilentAudioDeviceTest, TheShippedSoundsHaveALength) {
    std::ifstream file(std::string(ZORVEK_TEST_SOURCE_DIR) + "/assets/GameMain/GMResources/Sounds/Button.ogg",
                       std::ios::binary);
    ASSERT_TRUE(file);
    const AudioClip clip{"Button", {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()}};
    const auto duration = SilentAudioDevice::ClipDuration(clip);
    ASSERT_TRUE(duration.has_value());
    EXPECT_GT(*duration, 0.01);
    EXPECT_LT(*duration, 10.0);
}

TEST(SilentAudioDeviceTest, ClipsEndAfterTheirLengthUnlessLooping) {
    SilentAudioDevice device;
    const auto timed = device.Play(Clip(zorvek::test::WavBytes(0.5)), false, 1.0f, 0.0f);
    const auto looping = device.Play(Clip(zorvek::test::WavBytes(0.5)), true, 1.0f, 0.0f);
    // A clip of unknown length still gets a handle and counts as playing until the first Update
    // ends it. A null clip gets handle 0, which stands for no playback.
    const auto unknown = device.Play(Clip({'x'}), false, 1.0f, 0.0f);
    EXPECT_EQ(device.Play(nullptr, false, 1.0f, 0.0f), 0u);
    EXPECT_NE(timed, 0u);
    EXPECT_NE(timed, looping);
    EXPECT_TRUE(device.IsLooping(looping));
    EXPECT_FALSE(device.IsLooping(timed));
    EXPECT_EQ(device.PlayingCount(), 3u);

    device.Update(0.25f);
    EXPECT_TRUE(device.IsPlaying(timed));
    EXPECT_FALSE(device.IsPlaying(unknown));
    // 0.25 + 0.25 is exact in binary floating point, so the 0.5 s clip ends precisely on this
    // step.
    device.Update(0.25f);
    EXPECT_FALSE(device.IsPlaying(timed));
    device.Update(10.0f);
    EXPECT_TRUE(device.IsPlaying(looping));
    EXPECT_TRUE(device.Stop(looping, 0.0f));
    EXPECT_FALSE(device.Stop(looping, 0.0f));
    EXPECT_EQ(device.PlayingCount(), 0u);
}

TEST(SilentAudioDeviceTest, FadesRampTheVolumeAndAFadedOutClipStops) {
    SilentAudioDevice device;
    const auto handle = device.Play(Clip(zorvek::test::WavBytes(5.0)), false, 0.8f, 1.0f);
    EXPECT_FLOAT_EQ(device.CurrentVolume(handle), 0.0f);
    device.Update(0.5f);
    EXPECT_NEAR(device.CurrentVolume(handle), 0.4f, 1e-5);
    device.Update(1.0f);
    EXPECT_NEAR(device.CurrentVolume(handle), 0.8f, 1e-5);
    device.SetVolume(handle, 2.0f);
    EXPECT_FLOAT_EQ(device.CurrentVolume(handle), 1.0f);

    // Only 1.5 of the clip's 5 seconds have passed, so it is the fade that ends it: volume 1.0
    // falls to 0.5 half way through, and an ended handle reports 0.
    EXPECT_TRUE(device.Stop(handle, 0.5f));
    device.Update(0.25f);
    EXPECT_TRUE(device.IsPlaying(handle));
    EXPECT_NEAR(device.CurrentVolume(handle), 0.5f, 1e-5);
    device.Update(0.25f);
    EXPECT_FALSE(device.IsPlaying(handle));
    EXPECT_FLOAT_EQ(device.CurrentVolume(handle), 0.0f);
}

TEST(AudioTest, TheCurrentDeviceIsSilentUntilReplaced) {
    EXPECT_NE(dynamic_cast<SilentAudioDevice*>(&engine::Audio()), nullptr);
    auto installed = std::make_unique<SilentAudioDevice>();
    // The raw pointer is taken before the move, because the unique_ptr is null afterwards.
    SilentAudioDevice* device = installed.get();
    engine::SetAudio(std::move(installed));
    EXPECT_EQ(&engine::Audio(), device);
    engine::SetAudio(nullptr);
    EXPECT_NE(dynamic_cast<SilentAudioDevice*>(&engine::Audio()), nullptr);
}

}  // namespace
