/*
 * Changes the enabled flag, bumping the node tree's version only on a real change, and combines it
 * with the node's active state.
 */
#include "engine/components/component.h"

#include "engine/node.h"

namespace engine {

void Component::SetEnabled(bool enabled) {
    if (m_Enabled == enabled) return;
    m_Enabled = enabled;
    Node::BumpTreeVersion();
}

bool Component::IsActiveAndEnabled() const {
    return m_Enabled && m_Node->IsActiveInHierarchy();
}

}  // namespace engine
