/*
 * Play decodes a clip or finds its chunk, picks a mixer channel and files a voice under a new
 * handle. The handle is kept twice, as the key in m_Voices and as the channel's entry in
 * m_ChannelOwner, and a voice counts as playing only while both agree and the mixer is busy on
 * that channel. Stop with a fade only sets a rate. Update must run regularly, as it moves fades,
 * halts faded voices, drops ended ones and frees chunks.
 */
#include "backends/sdl2/sdl_audio_device.h"

#include <algorithm>
#include <cmath>
#include <iterator>

#include "engine/log.h"

namespace engine {

namespace {

constexpr int kInitialChannels = 16;
constexpr int kMostChannels = 64;

}  // namespace

// What was started is undone in reverse when the output does not open, and the error text is read
// first because later SDL calls may replace it.
std::unique_ptr<SdlAudioDevice> SdlAudioDevice::Open(std::string& error) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        error = SDL_GetError();
        return nullptr;
    }
    Mix_Init(MIX_INIT_OGG);
    if (Mix_OpenAudio(MIX_DEFAULT_FREQUENCY, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
        error = Mix_GetError();
        Mix_Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    std::unique_ptr<SdlAudioDevice> device(new SdlAudioDevice());
    device->m_Open = true;
    // Sized by what the mixer really allocated, so each channel number it gives out is a valid
    // index.
    device->m_ChannelOwner.assign(static_cast<std::size_t>(Mix_AllocateChannels(kInitialChannels)), 0);
    return device;
}

// Channels stop before their chunks are freed, and the chunks go before the mixer closes; left to
// the member's own destruction they would be freed after it.
SdlAudioDevice::~SdlAudioDevice() {
    if (!m_Open) return;
    Mix_HaltChannel(-1);
    m_Chunks.clear();
    Mix_CloseAudio();
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

// A failed decode is stored too, as an entry without a chunk, so later calls return null without
// decoding or logging again.
Mix_Chunk* SdlAudioDevice::ChunkOf(const std::shared_ptr<const AudioClip>& clip) {
    const auto found = m_Chunks.find(clip.get());
    if (found != m_Chunks.end()) {
        // The key is a bare address, which a new clip can get after the old one died; lock() then
        // gives null, which differs from clip, and the stale entry is replaced.
        if (found->second.clip.lock() == clip) return found->second.chunk.get();
        ChunkInUse(found->second.chunk.get(), true);
        m_Chunks.erase(found);
    }
    Decoded decoded;
    decoded.clip = clip;
    if (!clip->bytes.empty()) {
        // The memory stream does not copy the bytes, but they are needed only during this call,
        // which decodes them whole; the final 1 makes the loader close the stream.
        decoded.chunk.reset(
            Mix_LoadWAV_RW(SDL_RWFromConstMem(clip->bytes.data(), static_cast<int>(clip->bytes.size())), 1));
    }
    if (decoded.chunk == nullptr)
        Log::Warning("Can not decode the sound '{0}': {1}", clip->name, Mix_GetError());
    Mix_Chunk* chunk = decoded.chunk.get();
    m_Chunks.emplace(clip.get(), std::move(decoded));
    return chunk;
}

bool SdlAudioDevice::ChunkInUse(const Mix_Chunk* chunk, bool halt) const {
    bool used = false;
    for (int channel = 0; chunk != nullptr && channel < static_cast<int>(m_ChannelOwner.size()); ++channel) {
        // Mix_GetChunk can still name the last chunk of a channel that has ended, so the channel
        // must be playing as well.
        if (Mix_Playing(channel) == 0 || Mix_GetChunk(channel) != chunk) continue;
        used = true;
        if (halt) Mix_HaltChannel(channel);
    }
    return used;
}

// Grows the pool only when all channels are busy: 16, 32, then 64. After that it returns -1 and
// Play refuses the new sound instead of cutting off an old one.
int SdlAudioDevice::FreeChannel() {
    int channel = Mix_GroupAvailable(-1);
    if (channel < 0 && static_cast<int>(m_ChannelOwner.size()) < kMostChannels) {
        const int before = static_cast<int>(m_ChannelOwner.size());
        m_ChannelOwner.resize(
            static_cast<std::size_t>(Mix_AllocateChannels(std::min(before * 2, kMostChannels))), 0);
        channel = Mix_GroupAvailable(-1);
    }
    return channel;
}

void SdlAudioDevice::Apply(const Voice& voice) const {
    const float volume = std::clamp(voice.volume * voice.level, 0.0f, 1.0f);
    // Volume 0.5 at fade level 0.5 gives 0.25 * 128 = 32.
    Mix_Volume(voice.channel, static_cast<int>(std::lround(volume * MIX_MAX_VOLUME)));
}

AudioDevice::Handle SdlAudioDevice::Play(const std::shared_ptr<const AudioClip>& clip, bool loop,
                                         float volume, float fadeInSeconds) {
    if (!clip) return 0;
    Mix_Chunk* chunk = ChunkOf(clip);
    if (chunk == nullptr) return 0;
    const int channel = FreeChannel();
    if (channel < 0) {
        Log::Warning("No sound channel is free for '{0}'.", clip->name);
        return 0;
    }
    Voice voice;
    voice.channel = channel;
    voice.volume = std::clamp(volume, 0.0f, 1.0f);
    if (fadeInSeconds > 0.0f) {
        voice.level = 0.0f;
        // A fade of 2 seconds gives a rate of 0.5 per second, starting from silence.
        voice.levelRate = 1.0f / fadeInSeconds;
    }
    // The volume is set before the channel starts, so nothing is heard at a former volume.
    Apply(voice);
    if (Mix_PlayChannel(channel, chunk, loop ? -1 : 0) < 0) {
        Log::Warning("Can not play the sound '{0}': {1}", clip->name, Mix_GetError());
        return 0;
    }
    const Handle handle = m_NextHandle++;
    // Overwriting the owner also cuts loose an ended voice that Update has not yet dropped from
    // this channel.
    m_ChannelOwner[static_cast<std::size_t>(channel)] = handle;
    m_Voices.emplace(handle, voice);
    return handle;
}

bool SdlAudioDevice::IsPlaying(Handle handle) const {
    const auto found = m_Voices.find(handle);
    if (found == m_Voices.end()) return false;
    const int channel = found->second.channel;
    // If handle 5 ended on channel 3 and handle 9 now plays there, the owner is 9, so handle 5
    // reports false although the channel is busy.
    return m_ChannelOwner[static_cast<std::size_t>(channel)] == handle && Mix_Playing(channel) != 0;
}

bool SdlAudioDevice::Stop(Handle handle, float fadeOutSeconds) {
    if (!IsPlaying(handle)) {
        m_Voices.erase(handle);
        return false;
    }
    Voice& voice = m_Voices.at(handle);
    if (fadeOutSeconds <= 0.0f || voice.level <= 0.0f) {
        Mix_HaltChannel(voice.channel);
        m_ChannelOwner[static_cast<std::size_t>(voice.channel)] = 0;
        m_Voices.erase(handle);
        return true;
    }
    voice.stopping = true;
    // Starts from the present level, so a fade-in cut short at 0.6 and faded over 3 seconds falls
    // by 0.2 per second without a jump.
    voice.levelRate = -voice.level / fadeOutSeconds;
    return true;
}

void SdlAudioDevice::SetVolume(Handle handle, float volume) {
    if (!IsPlaying(handle)) return;
    Voice& voice = m_Voices.at(handle);
    // Only the base volume changes; the level is left alone, so a running fade goes on.
    voice.volume = std::clamp(volume, 0.0f, 1.0f);
    Apply(voice);
}

void SdlAudioDevice::Update(float realDeltaSeconds) {
    for (auto it = m_Voices.begin(); it != m_Voices.end();) {
        if (!IsPlaying(it->first)) {
            // The owner entry is left as it is, since the channel may already belong to a newer
            // voice.
            it = m_Voices.erase(it);
            continue;
        }
        Voice& voice = it->second;
        if (voice.levelRate != 0.0f) {
            voice.level = std::clamp(voice.level + voice.levelRate * realDeltaSeconds, 0.0f, 1.0f);
            if (voice.levelRate > 0.0f && voice.level >= 1.0f) voice.levelRate = 0.0f;
            Apply(voice);
        }
        if (voice.stopping && voice.level <= 0.0f) {
            Mix_HaltChannel(voice.channel);
            m_ChannelOwner[static_cast<std::size_t>(voice.channel)] = 0;
            it = m_Voices.erase(it);
            continue;
        }
        it = std::next(it);
    }
    // Chunks of clips nobody holds any more are freed once nothing plays them.
    std::erase_if(m_Chunks, [this](const auto& entry) {
        // Voices do not hold their clip, so a looping sound keeps its chunk here until it is
        // stopped, even after the clip is gone.
        return entry.second.clip.expired() && !ChunkInUse(entry.second.chunk.get(), false);
    });
}

}  // namespace engine
