/*
 * Derives the angle from the time elapsed within the current turn instead of adding to the
 * rotation, so rounding errors do not build up in the node.
 */
#include "server/net_loading_turn.h"

#include <cmath>

namespace zorvek {

void NetLoadingTurn::Start(engine::Node& image) {
    mImage = &image;
    mElapsed = 0.0f;
    mTurning = true;
    Apply();
}

void NetLoadingTurn::Update(float elapseSeconds) {
    if (!IsTurning()) {
        return;
    }
    // The remainder survives the wrap: 2.4 s plus 0.2 s leaves 0.1 s, which is -14.4 degrees.
    mElapsed = std::fmod(mElapsed + elapseSeconds, kTurnSeconds);
    Apply();
}

void NetLoadingTurn::Stop() {
    mTurning = false;
}

void NetLoadingTurn::Apply() {
    if (engine::Node* image = mImage.Get()) {
        image->SetLocalRotation(engine::Quaternion::FromZDegrees(kTurnDegrees * mElapsed / kTurnSeconds));
    }
}

}  // namespace zorvek
