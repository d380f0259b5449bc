/*
 * Applies the threshold once, on the first update; an image added to the node later is not picked
 * up.
 */
#include "ui/ui_alpha_button.h"

#include "engine/components/image.h"
#include "engine/node.h"

namespace zorvek {

void UIAlphaButton::Update(float /*dt*/) {
    if (m_Started) return;
    m_Started = true;
    if (auto* image = GetNode().GetComponent<engine::Image>())
        image->SetAlphaHitTestMinimumThreshold(kAlphaThreshold);
}

}  // namespace zorvek
