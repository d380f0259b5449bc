// PolygonCollider2D: a polygon in its node's local space that tells which world points it covers.
#pragma once

#include <utility>
#include <vector>

#include "engine/components/component.h"
#include "engine/math_types.h"

namespace engine {

class PolygonCollider2D : public Component {
  public:
    // Corners in order, in the node's local space (relative to its pivot, y up).
    const std::vector<Vector2>& GetPoints() const { return m_Points; }
    void SetPoints(std::vector<Vector2> points) { m_Points = std::move(points); }

    // Whether the polygon covers a local point, by the even-odd rule (a self-crossing outline has
    // holes where it overlaps itself); fewer than three corners cover nothing.
    bool ContainsLocalPoint(Vector2 localPoint) const;
    // The same for a point of world (canvas) space, through the node's transform.
    bool OverlapPoint(Vector2 worldPoint) const;

  private:
    std::vector<Vector2> m_Points;
};

}  // namespace engine
