// Camera: an orthographic view of the world; what the engine keeps of it is its size.
#pragma once

#include "engine/components/component.h"

namespace engine {

class Camera : public Component {
  public:
    // Half the view's height in world units; the default shows the 1920 units of the reference canvas.
    static constexpr float kDefaultOrthographicSize = 960.0f;

    float GetOrthographicSize() const { return m_OrthographicSize; }
    void SetOrthographicSize(float size) { m_OrthographicSize = size; }

  private:
    float m_OrthographicSize = kDefaultOrthographicSize;
};

}  // namespace engine
