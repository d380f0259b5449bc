/*
 * Combines groups by walking from a node up to the root, with nothing cached, so a change shows at
 * the next query. Disabled groups are passed over without ending the walk.
 */
#include "engine/components/canvas_group.h"

#include <algorithm>

#include "engine/node.h"

namespace engine {

void CanvasGroup::SetAlpha(float alpha) {
    m_Alpha = std::clamp(alpha, 0.0f, 1.0f);
}

float CanvasGroup::EffectiveAlpha(const Node& node) {
    float alpha = 1.0f;
    for (const Node* current = &node; current != nullptr; current = current->GetParent()) {
        const CanvasGroup* group = current->GetComponent<CanvasGroup>();
        // Groups of 0.5 and 0.4 on the path give 0.2.
        if (group != nullptr && group->IsEnabled()) alpha *= group->m_Alpha;
    }
    return alpha;
}

bool CanvasGroup::AllowsRaycasts(const Node& node) {
    for (const Node* current = &node; current != nullptr; current = current->GetParent()) {
        const CanvasGroup* group = current->GetComponent<CanvasGroup>();
        if (group != nullptr && group->IsEnabled() && !group->m_BlocksRaycasts) return false;
    }
    return true;
}

}  // namespace engine
