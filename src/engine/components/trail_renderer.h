// TrailRenderer: records the node's recent world positions for a renderer to draw as a ribbon.
#pragma once

#include <vector>

#include "engine/components/component.h"
#include "engine/math_types.h"

namespace engine {

class TrailRenderer : public Component {
  public:
    struct Point {
        Vector3 position{};
        float age = 0.0f;
    };

    // Seconds a recorded point lives.
    float GetTime() const { return m_Time; }
    void SetTime(float seconds) { m_Time = seconds; }
    // Drawn width in layout units is width * width multiplier.
    float GetWidth() const { return m_Width; }
    void SetWidth(float width) { m_Width = width; }
    float GetWidthMultiplier() const { return m_WidthMultiplier; }
    void SetWidthMultiplier(float multiplier) { m_WidthMultiplier = multiplier; }
    float GetMinVertexDistance() const { return m_MinVertexDistance; }
    void SetMinVertexDistance(float distance) { m_MinVertexDistance = distance; }
    Color GetColor() const { return m_Color; }
    void SetColor(Color color) { m_Color = color; }

    // Forgets every recorded point.
    void Clear() { m_Points.clear(); }
    // Oldest first.
    const std::vector<Point>& GetPoints() const { return m_Points; }

    // Ages the points, drops expired ones and records the node's position when it has moved far enough.
    void Update(float dt) override;

  private:
    float m_Time = 0.5f;
    float m_Width = 10.0f;
    float m_WidthMultiplier = 1.0f;
    float m_MinVertexDistance = 1.0f;
    Color m_Color{};
    std::vector<Point> m_Points;
};

}  // namespace engine
