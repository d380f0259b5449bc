// Button: runs its click listeners when clicked while interactable.
#pragma once

#include "engine/components/component.h"
#include "engine/components/signal.h"
#include "engine/input_handlers.h"

namespace engine {

class Button : public Component, public IPointerClickHandler {
  public:
    bool IsInteractable() const { return m_Interactable; }
    void SetInteractable(bool value) { m_Interactable = value; }
    Signal<>& OnClick() { return m_OnClick; }

    // Runs the listeners if the button is active, enabled and interactable; false otherwise.
    bool Click();
    void OnPointerClick(const PointerEventData& event) override;

  private:
    bool m_Interactable = true;
    Signal<> m_OnClick;
};

}  // namespace engine
