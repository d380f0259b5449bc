#include "engine/components/component.h"

#include "engine/node.h"

namespace engine {

bool Component::IsActiveAndEnabled() const {
    return m_Enabled && m_Node->IsActiveInHierarchy();
}

}  // namespace engine
