#include "startup/game_frame_phases.h"

#include "engine/audio_device.h"
#include "engine/node.h"
#include "engine/time.h"
#include "engine/tween_manager.h"
#include "framework/framework_registry.h"
#include "framework/web_request/web_request_component.h"
#include "startup/game_entry.h"

namespace zorvek {

namespace {

// An unpaced run steps 1/60 s of game time per frame as fast as it can, much faster than a reply
// crosses even the loopback; holding each frame until the requests in flight are answered keeps
// replies from timing out because frames outran the wire. The transport time-out bounds the wait.
void AwaitWebRequests() {
    if (framework::WebRequestComponent* web = GameEntry::WebRequest()) web->FinishAll();
}

}  // namespace

void GameFramePhases::Connect(engine::FrameLoop& loop, framework::FrameworkRegistry& registry,
                              engine::Node& scene) {
    m_FrameworkUpdate = loop.Register(engine::FramePhase::FrameworkUpdate, [&registry, &scene] {
        registry.Update(engine::Time::DeltaTime(), engine::Time::UnscaledDeltaTime());
        // The scene objects' own per-frame work: the loading screen, animators, particles, lists.
        scene.UpdateComponents(engine::Time::DeltaTime());
    });
    if (loop.Pacing() == engine::FramePacing::Unpaced) {
        m_NetworkWait = loop.Register(engine::FramePhase::PollInput, &AwaitWebRequests);
    }
    m_TweenUpdate = loop.Register(engine::FramePhase::Tweens,
                                  [] { engine::TweenManager::Main().Update(engine::Time::DeltaTime()); });
    m_AudioUpdate = loop.Register(engine::FramePhase::EndOfFrame,
                                  [] { engine::Audio().Update(engine::Time::UnscaledDeltaTime()); });
}

void GameFramePhases::Disconnect() {
    m_FrameworkUpdate.Disconnect();
    m_NetworkWait.Disconnect();
    m_TweenUpdate.Disconnect();
    m_AudioUpdate.Disconnect();
}

}  // namespace zorvek
