/*
 * Controls game speed, pause and frame rate by passing them on to engine::Time and, when there is
 * one, the frame loop; only the frame rate is also kept here.
 */
#include "framework/base/base_component.h"

#include <algorithm>

#include "engine/frame_loop.h"
#include "engine/time.h"

namespace framework {

BaseComponent::BaseComponent(engine::FrameLoop* frameLoop) : m_FrameLoop(frameLoop) {
    // Sends the initial rate to the loop, so it applies before a caller sets one.
    SetFrameRate(m_FrameRate);
}

float BaseComponent::GameSpeed() const {
    return engine::Time::TimeScale();
}

void BaseComponent::SetGameSpeed(float speed) {
    // A negative speed becomes 0.
    engine::Time::SetTimeScale(std::max(speed, 0.0f));
}

bool BaseComponent::IsGamePaused() const {
    return engine::Time::Paused();
}

bool BaseComponent::IsNormalGameSpeed() const {
    return engine::Time::TimeScale() == 1.0f;
}

void BaseComponent::PauseGame() {
    engine::Time::SetPaused(true);
}

void BaseComponent::ResumeGame() {
    engine::Time::SetPaused(false);
}

void BaseComponent::ResetNormalGameSpeed() {
    engine::Time::SetTimeScale(1.0f);
    engine::Time::SetPaused(false);
}

void BaseComponent::SetFrameRate(int framesPerSecond) {
    // Rates below 1, such as 0 or -5, are stored as 1, even without a loop to tell.
    m_FrameRate = std::max(framesPerSecond, 1);
    if (m_FrameLoop != nullptr) m_FrameLoop->SetTargetFrameRate(m_FrameRate);
}

}  // namespace framework
