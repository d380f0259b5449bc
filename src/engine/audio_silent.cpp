/*
 * Keeps the books of playback without making a sound. Play turns a clip into a voice under a new
 * handle, Update moves the voice's clock and fade forward, and Stop or Update takes it out of the
 * map. A handle therefore counts as playing exactly while the map holds it, and the queries rest
 * on that lookup. Time passes only in Update. A clip's length is worked out from its encoded bytes
 * once, in Play, so the voice needs no hold on the clip. Audio() hands out one process-wide device
 * that SetAudio replaces.
 */
#include "engine/audio_silent.h"

#include <algorithm>
#include <cstdint>
#include <iterator>
#include <span>
#include <string_view>

namespace engine {

namespace {

using Bytes = std::span<const std::uint8_t>;

// The caller must have checked that at + width lies within the bytes; width may be at most 8. The
// first byte is the lowest: 44 AC 00 00 reads as 0xAC44, which is 44100.
std::uint64_t ReadLittleEndian(Bytes bytes, std::size_t at, std::size_t width) {
    std::uint64_t value = 0;
    for (std::size_t i = 0; i < width; ++i) value |= static_cast<std::uint64_t>(bytes[at + i]) << (8 * i);
    return value;
}

// Position of the first (or last) occurrence of `tag`, if any.
std::optional<std::size_t> Find(Bytes bytes, std::string_view tag, bool last) {
    const auto equal = [](std::uint8_t byte, char c) { return byte == static_cast<std::uint8_t>(c); };
    const auto found = last ? std::find_end(bytes.begin(), bytes.end(), tag.begin(), tag.end(), equal)
                            : std::search(bytes.begin(), bytes.end(), tag.begin(), tag.end(), equal);
    if (found == bytes.end()) return std::nullopt;
    return static_cast<std::size_t>(found - bytes.begin());
}

// Samples of the last Ogg page over the sample rate of the Vorbis identification header.
std::optional<double> OggVorbisDuration(Bytes bytes) {
    constexpr std::string_view kIdentification("\x01vorbis", 7);
    const auto header = Find(bytes, kIdentification, false);
    const auto lastPage = Find(bytes, "OggS", true);
    if (!header || !lastPage || *header + 16 > bytes.size() || *lastPage + 14 > bytes.size()) {
        return std::nullopt;
    }
    // The tag takes 7 bytes, the version 4 and the channel count 1, so the rate starts 12 bytes
    // in.
    const auto sampleRate = ReadLittleEndian(bytes, *header + 12, 4);
    const auto samples = static_cast<std::int64_t>(ReadLittleEndian(bytes, *lastPage + 6, 8));
    // An Ogg page on which no packet ends carries position -1, hence the signed type. Otherwise
    // 88200 samples at a rate of 44100 give 2 seconds.
    if (sampleRate == 0 || samples < 0) return std::nullopt;
    return static_cast<double>(samples) / static_cast<double>(sampleRate);
}

// Size of the "data" chunk over the byte rate of the "fmt " chunk.
std::optional<double> WavDuration(Bytes bytes) {
    std::uint64_t byteRate = 0;
    // The chunks follow the 12 bytes of "RIFF", file size and "WAVE".
    std::size_t at = 12;
    while (at + 8 <= bytes.size()) {
        const std::string_view id(reinterpret_cast<const char*>(bytes.data() + at), 4);
        const std::uint64_t size = ReadLittleEndian(bytes, at + 4, 4);
        // The byte rate sits 8 bytes into the chunk's body, past the 8-byte chunk header. Both the
        // declared size and the bytes present must reach its end.
        if (id == "fmt " && size >= 12 && at + 20 <= bytes.size())
            byteRate = ReadLittleEndian(bytes, at + 16, 4);
        if (id == "data") {
            // A data chunk met before a usable format chunk leaves the duration unknown.
            if (byteRate == 0) return std::nullopt;
            return static_cast<double>(size) / static_cast<double>(byteRate);
        }
        // Chunk bodies are padded to an even length: a size of 5 moves on by 8 + 5 + 1 = 14 bytes.
        at += 8 + size + (size % 2);
    }
    return std::nullopt;
}

std::unique_ptr<AudioDevice>& CurrentDevice() {
    static std::unique_ptr<AudioDevice> device;
    return device;
}

}  // namespace

AudioDevice::Handle SilentAudioDevice::Play(const std::shared_ptr<const AudioClip>& clip, bool loop,
                                            float volume, float fadeInSeconds) {
    if (!clip) return 0;
    Voice voice;
    voice.duration = ClipDuration(*clip);
    voice.loop = loop;
    voice.volume = std::clamp(volume, 0.0f, 1.0f);
    if (fadeInSeconds > 0.0f) {
        voice.level = 0.0f;
        // The rate is per second: a fade of 0.5 seconds gives 2, so a delta of 0.25 raises the
        // level to 0.5.
        voice.levelRate = 1.0f / fadeInSeconds;
    }
    const Handle handle = m_NextHandle++;
    m_Voices.emplace(handle, voice);
    return handle;
}

bool SilentAudioDevice::Stop(Handle handle, float fadeOutSeconds) {
    const auto found = m_Voices.find(handle);
    if (found == m_Voices.end()) return false;
    Voice& voice = found->second;
    // A voice still at level 0, such as one whose fade-in has not been stepped yet, has nothing to
    // fade and goes at once.
    if (fadeOutSeconds <= 0.0f || voice.level <= 0.0f) {
        m_Voices.erase(found);
        return true;
    }
    voice.stopping = true;
    // The fade starts from the present level, so stopping halfway through a fade-in does not jump:
    // level 0.5 over 2 seconds gives -0.25 per second. The voice stays in the map, and counts as
    // playing, until Update brings it to 0.
    voice.levelRate = -voice.level / fadeOutSeconds;
    return true;
}

void SilentAudioDevice::SetVolume(Handle handle, float volume) {
    if (const auto found = m_Voices.find(handle); found != m_Voices.end()) {
        found->second.volume = std::clamp(volume, 0.0f, 1.0f);
    }
}

bool SilentAudioDevice::IsPlaying(Handle handle) const {
    return m_Voices.contains(handle);
}

void SilentAudioDevice::Update(float realDeltaSeconds) {
    for (auto it = m_Voices.begin(); it != m_Voices.end();) {
        Voice& voice = it->second;
        voice.played += realDeltaSeconds;
        voice.level = std::clamp(voice.level + voice.levelRate * realDeltaSeconds, 0.0f, 1.0f);
        if (voice.levelRate > 0.0f && voice.level >= 1.0f) voice.levelRate = 0.0f;
        const bool fadedOut = voice.stopping && voice.level <= 0.0f;
        // A looping voice never ends by time, only through Stop. Others end on time even in the
        // middle of a fade.
        const bool ended = !voice.loop && (!voice.duration || voice.played >= *voice.duration);
        it = fadedOut || ended ? m_Voices.erase(it) : std::next(it);
    }
}

float SilentAudioDevice::CurrentVolume(Handle handle) const {
    const auto found = m_Voices.find(handle);
    return found == m_Voices.end() ? 0.0f : found->second.volume * found->second.level;
}

bool SilentAudioDevice::IsLooping(Handle handle) const {
    const auto found = m_Voices.find(handle);
    return found != m_Voices.end() && found->second.loop;
}

std::optional<double> SilentAudioDevice::ClipDuration(const AudioClip& clip) {
    const Bytes bytes(clip.bytes);
    const auto starts = [&](std::string_view tag, std::size_t at) {
        return bytes.size() >= at + tag.size() &&
               std::equal(tag.begin(), tag.end(), bytes.begin() + static_cast<std::ptrdiff_t>(at),
                          [](char c, std::uint8_t byte) { return byte == static_cast<std::uint8_t>(c); });
    };
    if (starts("OggS", 0)) return OggVorbisDuration(bytes);
    if (starts("RIFF", 0) && starts("WAVE", 8)) return WavDuration(bytes);
    return std::nullopt;
}

AudioDevice& Audio() {
    auto& device = CurrentDevice();
    if (!device) device = std::make_unique<SilentAudioDevice>();
    return *device;
}

// The previous device is destroyed here, so references obtained earlier from Audio() must not be
// used afterwards. Passing null brings back a new silent device at the next Audio() call.
void SetAudio(std::unique_ptr<AudioDevice> device) {
    CurrentDevice() = std::move(device);
}

}  // namespace engine
