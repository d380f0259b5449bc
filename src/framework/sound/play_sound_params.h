// How one sound is played: start time, loop, priority, volume within its group, fade-in and placement.
#pragma once

namespace framework {

struct PlaySoundParams {
    float Time = 0.0f;  // seconds into the clip to start from
    bool MuteInSoundGroup = false;
    bool Loop = false;
    // Within a group whose agents are all busy, a sound takes the agent of one with a lower
    // priority (or an equal one, unless the group avoids that).
    int Priority = 0;
    float VolumeInSoundGroup = 1.0f;  // 0..1, times the group's volume
    float FadeInSeconds = 0.0f;
    float Pitch = 1.0f;
    float PanStereo = 0.0f;     // -1 left .. 1 right
    float SpatialBlend = 0.0f;  // 0 flat .. 1 positional
    float MaxDistance = 100.0f;
    float DopplerLevel = 1.0f;
};

}  // namespace framework
