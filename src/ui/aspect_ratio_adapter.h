// AspectRatioAdapter: fits the orthographic size of its canvas's camera to the screen's aspect ratio.
#pragma once

#include "engine/components/canvas.h"
#include "engine/components/canvas_scaler.h"
#include "engine/components/component.h"
#include "engine/math_types.h"
#include "engine/template_registry.h"

namespace zorvek {

// Sits on a canvas's node. A screen taller than the preferred aspect gets a camera size grown in
// proportion, so the preferred width stays in view; any other keeps the preferred size.
class AspectRatioAdapter : public engine::Component {
  public:
    // The canvas and scaler of this node, kept by Adapt.
    engine::Canvas* mCanvas = nullptr;
    engine::CanvasScaler* mCanvasScaler = nullptr;
    float prefOrthographicSize = 960.0f;
    float prefWidth = 1080.0f;
    float prefHeight = 1920.0f;
    // prefHeight / prefWidth, computed by Adapt.
    float prefAspectRatio = 0.0f;
    // Width-or-height match of a world-space canvas, for the screen-scale computation.
    float match = 0.0f;
    // Whether the screen-scale computation lays a world-space canvas out.
    bool WorldSpaceMode = false;

    // Keeps the canvas and the scaler, computes prefAspectRatio and sets the orthographic size of
    // the canvas's world camera for a screen of that size; a warning when there is no camera.
    void Adapt(engine::Vector2 screenSize);
    // The first call adapts to the run's screen: the rectangle of the topmost node, which is the
    // reference canvas that a window shows.
    void Update(float dt) override;

    // Adds the component type "AspectRatioAdapter" with its preferred sizes and match.
    static void Register(engine::TemplateRegistry& registry);

  private:
    bool m_Started = false;
};

}  // namespace zorvek
