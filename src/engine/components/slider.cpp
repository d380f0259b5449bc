/*
 * Keeps a value in 0..1 and pushes it to the fill node whenever the value or the node is set.
 */
#include "engine/components/slider.h"

#include <algorithm>

#include "engine/components/image.h"

namespace engine {

void Slider::SetValue(float value) {
    m_Value = std::clamp(value, 0.0f, 1.0f);
    UpdateFill();
}

void Slider::SetFillRect(Node* fill) {
    m_FillRect = fill;
    UpdateFill();
}

void Slider::UpdateFill() {
    Node* fill = m_FillRect.Get();
    if (fill == nullptr) return;
    Image* image = fill->GetComponent<Image>();
    if (image != nullptr && image->GetType() == Image::Type::Filled) {
        image->SetFillAmount(m_Value);
        return;
    }
    // Other fills are stretched by their anchors: a value of 0.25 spans the left quarter of the
    // parent.
    fill->SetAnchorMin({0.0f, 0.0f});
    fill->SetAnchorMax({m_Value, 1.0f});
}

}  // namespace engine
