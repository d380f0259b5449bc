// Shared wait objects of fixed length, so a sequence that waits the same time every step reuses one.
#pragma once

#include <map>

#include "engine/sequence_waits.h"

namespace zorvek {

// Awaited as const references: `co_await ShareWait::ForSeconds(0.05f);`. The objects live for the
// whole process; keys are exact float values.
class ShareWait {
  public:
    ShareWait() = delete;

    static const engine::EndOfFrame& EndOfFrame();
    // The engine has no separate physics step; its next frame is the closest equivalent.
    static const engine::NextFrame& FixedUpdate();
    // Game-time wait of that length, made the first time the length is asked for.
    static const engine::WaitSeconds& ForSeconds(float seconds);
    // Real-time wait of that length, likewise.
    static const engine::WaitRealtime& ForRealtime(float seconds);

  private:
    struct Waits {
        engine::EndOfFrame endOfFrame;
        engine::NextFrame fixedUpdate;
        std::map<float, engine::WaitSeconds> seconds;
        std::map<float, engine::WaitRealtime> realtime;
    };
    static Waits& Shared();
};

}  // namespace zorvek
