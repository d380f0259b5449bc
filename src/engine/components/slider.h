// Slider: a 0..1 value shown by stretching (or filling) its fill child.
#pragma once

#include "engine/components/component.h"
#include "engine/node.h"

namespace engine {

class Slider : public Component {
  public:
    float GetValue() const { return m_Value; }
    // Clamped to 0..1; moves the fill at once.
    void SetValue(float value);
    Node* GetFillRect() const { return m_FillRect.Get(); }
    void SetFillRect(Node* fill);

  private:
    void UpdateFill();

    float m_Value = 0.0f;
    Node::Ref m_FillRect;
};

}  // namespace engine
