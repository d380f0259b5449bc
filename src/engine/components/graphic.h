// Graphic: base of everything drawn in a layout rectangle (colour, ray-cast target).
#pragma once

#include "engine/components/component.h"
#include "engine/math_types.h"

namespace engine {

class Graphic : public Component {
  public:
    Color GetColor() const { return m_Color; }
    void SetColor(Color color) { m_Color = color; }
    bool GetRaycastTarget() const { return m_RaycastTarget; }
    void SetRaycastTarget(bool value) { m_RaycastTarget = value; }

    // Whether a point of the node's local space, already inside its rectangle, hits this graphic.
    // Shaped or see-through graphics narrow it down.
    virtual bool IsRaycastLocationValid(Vector2 localPoint) const {
        static_cast<void>(localPoint);
        return true;
    }

  private:
    Color m_Color{};
    bool m_RaycastTarget = true;
};

}  // namespace engine
