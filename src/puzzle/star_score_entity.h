// The score pop-up: pops in at a removed block, flies to the score label, bursts and rolls the score up.
#pragma once

#include <any>

#include "engine/components/text.h"
#include "engine/components/trail_renderer.h"
#include "puzzle/ui_entity.h"

namespace zorvek {

class StarScoreEntity : public UIEntity {
  public:
    static constexpr float kPopInTime = 0.3f;
    static constexpr float kPauseTime = 0.1f;
    static constexpr float kFlyTime = 0.4f;
    static constexpr float kBurstTime = 1.5f;

    engine::Text* ScoreText = nullptr;
    engine::TrailRenderer* trail = nullptr;
    // The trail's authored width multiplier.
    float BaseWidth = 1.0f;

  protected:
    void OnInit(const std::any& userData) override;
    void OnShow(const std::any& userData) override;
    void OnHide(bool isShutdown, const std::any& userData) override;

  private:
    // The flight is over: burst at the label, roll the score, go.
    void OnArrived();
};

}  // namespace zorvek
