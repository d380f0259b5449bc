/*
 * Plays one clip at a time on the engine's audio device; m_Handle links the calls, 0 meaning there
 * is no sound to act on.
 */
#include "ui/audio_source.h"

#include <algorithm>

namespace zorvek {

AudioSource::~AudioSource() {
    Stop();
}

void AudioSource::SetVolume(float volume) {
    m_Volume = std::clamp(volume, 0.0f, 1.0f);
    if (m_Handle != 0) engine::Audio().SetVolume(m_Handle, m_Volume);
}

void AudioSource::Play() {
    if (!m_Clip) return;
    // Otherwise the old handle would be overwritten and a looping sound could not be stopped.
    Stop();
    m_Handle = engine::Audio().Play(m_Clip, m_Loop, m_Volume, 0.0f);
}

void AudioSource::Stop() {
    if (m_Handle == 0) return;
    engine::Audio().Stop(m_Handle, 0.0f);
    m_Handle = 0;
}

bool AudioSource::IsPlaying() const {
    return m_Handle != 0 && engine::Audio().IsPlaying(m_Handle);
}

}  // namespace zorvek
