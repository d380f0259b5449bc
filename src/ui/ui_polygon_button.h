// UIPolygonButton: an invisible click area shaped by the polygon collider on its node.
#pragma once

#include "engine/components/graphic.h"
#include "engine/components/polygon_collider_2d.h"
#include "engine/math_types.h"

namespace zorvek {

// Draws nothing; takes the pointer only where the polygon covers it (within the node's rectangle,
// like every graphic). Without a polygon it takes nothing.
class UIPolygonButton : public engine::Graphic {
  public:
    bool IsRaycastLocationValid(engine::Vector2 localPoint) const override;

  private:
    // The polygon on the same node, looked up on first use (it lives as long as the node).
    mutable engine::PolygonCollider2D* areaPolygon = nullptr;
};

}  // namespace zorvek
