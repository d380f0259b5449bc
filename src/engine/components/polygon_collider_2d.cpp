/*
 * Tests points against a polygon by counting ray crossings, after bringing world points into the
 * node's local space.
 */
#include "engine/components/polygon_collider_2d.h"

#include "engine/node.h"

namespace engine {

bool PolygonCollider2D::ContainsLocalPoint(Vector2 localPoint) const {
    const std::size_t count = m_Points.size();
    if (count < 3) return false;
    bool inside = false;
    // Counts the edges that a ray going right from the point crosses.
    for (std::size_t i = 0, previous = count - 1; i < count; previous = i++) {
        const Vector2 a = m_Points[i];
        const Vector2 b = m_Points[previous];
        // A corner level with the point counts as below it, so two edges meeting there are not
        // miscounted. Horizontal edges are skipped too, which keeps the divisor b.y - a.y from
        // being zero.
        if ((a.y > localPoint.y) == (b.y > localPoint.y)) continue;
        const float crossingX = a.x + (localPoint.y - a.y) * (b.x - a.x) / (b.y - a.y);
        if (localPoint.x < crossingX) inside = !inside;
    }
    return inside;
}

bool PolygonCollider2D::OverlapPoint(Vector2 worldPoint) const {
    const Vector3 local = GetNode().InverseTransformPoint({worldPoint.x, worldPoint.y, 0.0f});
    return ContainsLocalPoint({local.x, local.y});
}

}  // namespace engine
