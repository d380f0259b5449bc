#include "engine/components/button.h"

namespace engine {

bool Button::Click() {
    if (!m_Interactable || !IsActiveAndEnabled()) return false;
    // A listener may destroy this button; Invoke works on its own copy of the listeners.
    m_OnClick.Invoke();
    return true;
}

void Button::OnPointerClick(const PointerEventData& event) {
    static_cast<void>(event);
    Click();
}

}  // namespace engine
