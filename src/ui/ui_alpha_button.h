// UIAlphaButton: makes the image on its node take the pointer only where it is at least half opaque.
#pragma once

#include "engine/components/component.h"

namespace zorvek {

class UIAlphaButton : public engine::Component {
  public:
    static constexpr float kAlphaThreshold = 0.5f;

    // The first call sets the image's alpha hit-test threshold.
    void Update(float dt) override;

  private:
    bool m_Started = false;
};

}  // namespace zorvek
