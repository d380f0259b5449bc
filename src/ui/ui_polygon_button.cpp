/*
 * Tests pointer positions against the node's polygon collider.
 */
#include "ui/ui_polygon_button.h"

#include "engine/node.h"

namespace zorvek {

bool UIPolygonButton::IsRaycastLocationValid(engine::Vector2 localPoint) const {
    if (areaPolygon == nullptr) areaPolygon = GetNode().GetComponent<engine::PolygonCollider2D>();
    if (areaPolygon == nullptr) return false;
    // The pointer arrives in node space, while OverlapPoint is given world coordinates.
    const engine::Vector3 world = GetNode().TransformPoint({localPoint.x, localPoint.y, 0.0f});
    return areaPolygon->OverlapPoint({world.x, world.y});
}

}  // namespace zorvek
