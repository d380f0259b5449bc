// A component that hands each frame's game seconds to a callback: the desktop stand-in's clock.
#pragma once

#include <functional>
#include <utility>

#include "engine/components/component.h"

namespace zorvek {

class FrameTick final : public engine::Component {
  public:
    explicit FrameTick(std::function<void(float dt)> tick) : m_Tick(std::move(tick)) {}

    void Update(float dt) override {
        if (m_Tick) m_Tick(dt);
    }

  private:
    std::function<void(float)> m_Tick;
};

}  // namespace zorvek
