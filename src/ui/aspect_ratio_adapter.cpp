/*
 * Fits a canvas's camera to the screen once: the first Update climbs to the topmost node and hands
 * its size to Adapt, which looks up this node's components and sets the orthographic size.
 * Register lets templates set the preferred sizes that Adapt reads.
 */
#include "ui/aspect_ratio_adapter.h"

#include "engine/components/camera.h"
#include "engine/log.h"
#include "engine/node.h"

namespace zorvek {

void AspectRatioAdapter::Adapt(engine::Vector2 screenSize) {
    engine::Node& node = GetNode();
    mCanvas = node.GetComponent<engine::Canvas>();
    mCanvasScaler = node.GetComponent<engine::CanvasScaler>();
    prefAspectRatio = prefHeight / prefWidth;
    engine::Camera* camera = mCanvas != nullptr ? mCanvas->GetWorldCamera() : nullptr;
    if (camera == nullptr) {
        engine::Log::Warning("AspectRatioAdapter '{0}' has no canvas camera to fit.", node.GetPath());
        return;
    }
    const float screenAspect = screenSize.y / screenSize.x;
    // With the defaults the preferred aspect is 1920 / 1080 = 1.78. A 1080 x 2400 screen has 2.22,
    // so the size grows to 960 * 1.25 = 1200; a 1536 x 2048 screen has 1.33 and keeps 960.
    camera->SetOrthographicSize(screenAspect > prefAspectRatio
                                    ? prefOrthographicSize * (screenAspect / prefAspectRatio)
                                    : prefOrthographicSize);
}

void AspectRatioAdapter::Update(float /*dt*/) {
    if (m_Started) return;
    // Set before Adapt runs, so a missing camera is warned about once and not on each frame.
    m_Started = true;
    const engine::Node* top = &GetNode();
    while (top->GetParent() != nullptr) top = top->GetParent();
    Adapt(top->GetSize());
}

void AspectRatioAdapter::Register(engine::TemplateRegistry& registry) {
    using Adapter = AspectRatioAdapter;
    registry.Register<Adapter>("AspectRatioAdapter")
        .Property<float>("prefOrthographicSize", [](Adapter& a, float v) { a.prefOrthographicSize = v; })
        .Property<float>("prefWidth", [](Adapter& a, float v) { a.prefWidth = v; })
        .Property<float>("prefHeight", [](Adapter& a, float v) { a.prefHeight = v; })
        .Property<float>("match", [](Adapter& a, float v) { a.match = v; })
        .Property<bool>("WorldSpaceMode", [](Adapter& a, bool v) { a.WorldSpaceMode = v; });
}

}  // namespace zorvek
