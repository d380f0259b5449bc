/*
 * Records a trail of world positions, each of which expires by age.
 */
#include "engine/components/trail_renderer.h"

#include <cmath>

#include "engine/node.h"

namespace engine {

void TrailRenderer::Update(float dt) {
    for (Point& point : m_Points) point.age += dt;
    std::erase_if(m_Points, [this](const Point& point) { return point.age >= m_Time; });
    const Vector3 position = GetNode().GetWorldPosition();
    // With no points left, the position is recorded at once, so a resting node gets a new point
    // whenever its last one expires.
    if (!m_Points.empty()) {
        const Vector3 step = position - m_Points.back().position;
        if (std::sqrt(step.x * step.x + step.y * step.y + step.z * step.z) < m_MinVertexDistance) return;
    }
    m_Points.push_back({position, 0.0f});
}

}  // namespace engine
