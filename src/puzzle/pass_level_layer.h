// The level-passed pop-up: a rewarded video for the pass-level bonus, or straight on to the next level.
#pragma once

#include <any>

#include "ui/u_gui_form.h"

namespace zorvek {

// Form 101. Its template's buttons "OpenButton" and "CloseButton" are bound to OnOpenButton and
// OnCloseButton.
class PassLevelLayer : public UGuiForm {
  public:
    static constexpr int kSoundOpen = 2;

    // Rewarded video "1001"; watched to the end: this pop-up closes and the bonus pop-up opens.
    void OnOpenButton();
    // No bonus: closes, asks for the interstitial "3003", re-reads the waiting bonuses, next level.
    void OnCloseButton();

  protected:
    void OnInit(const std::any& userData) override;
    void OnOpen(const std::any& userData) override;
};

}  // namespace zorvek
