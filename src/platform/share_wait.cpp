/*
 * Hands out wait objects from one function-local static store, built on first use.
 */
#include "platform/share_wait.h"

namespace zorvek {

ShareWait::Waits& ShareWait::Shared() {
    static Waits waits;
    return waits;
}

const engine::EndOfFrame& ShareWait::EndOfFrame() {
    return Shared().endOfFrame;
}

const engine::NextFrame& ShareWait::FixedUpdate() {
    return Shared().fixedUpdate;
}

const engine::WaitSeconds& ShareWait::ForSeconds(float seconds) {
    // An existing entry is kept, and map nodes do not move on later insertions, so references
    // handed out earlier stay valid.
    return Shared().seconds.try_emplace(seconds, engine::WaitSeconds{seconds}).first->second;
}

const engine::WaitRealtime& ShareWait::ForRealtime(float seconds) {
    return Shared().realtime.try_emplace(seconds, engine::WaitRealtime{seconds}).first->second;
}

}  // namespace zorvek
