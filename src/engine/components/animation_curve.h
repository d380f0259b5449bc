// AnimationCurve: a property of a node (or of a child by path) keyed over time, linear between keys.
#pragma once

#include <string>
#include <vector>

namespace engine {

class Node;

class AnimationCurve {
  public:
    enum class Property {
        // Uniform local scale.
        Scale,
        // CanvasGroup alpha, or the Graphic colour alpha when the node has no group.
        Alpha,
        PositionX,
        PositionY,
        // Local z rotation in degrees.
        Rotation
    };
    struct Key {
        float time = 0.0f;
        float value = 0.0f;
    };

    AnimationCurve(std::string path, Property property, std::vector<Key> keys);

    const std::string& GetPath() const { return m_Path; }
    Property GetProperty() const { return m_Property; }
    // Value at a time: held before the first and after the last key, linear in between.
    float Evaluate(float time) const;
    // Writes the value at a time onto the target below root (root itself for an empty path).
    void Apply(Node& root, float time) const;

  private:
    std::string m_Path;
    Property m_Property = Property::Scale;
    std::vector<Key> m_Keys;
};

}  // namespace engine
