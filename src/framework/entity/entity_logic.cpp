#include "framework/entity/entity_logic.h"

#include "framework/entity/entity.h"

namespace framework {

int EntityLogic::GetId() const {
    return m_Entity->GetId();
}

void EntityLogic::SetVisible(bool visible) {
    if (!m_Available || m_Visible == visible) return;
    m_Visible = visible;
    InternalSetVisible(visible);
}

void EntityLogic::OnInit(const std::any& /*userData*/) {}

void EntityLogic::OnRecycle() {}

void EntityLogic::OnShow(const std::any& /*userData*/) {
    // Forced, so a pooled instance that was left hidden shows again.
    m_Visible = true;
    InternalSetVisible(true);
}

void EntityLogic::OnHide(bool /*isShutdown*/, const std::any& /*userData*/) {
    SetVisible(false);
}

void EntityLogic::OnAttached(EntityLogic& /*childEntity*/, engine::Node& /*parentTransform*/,
                             const std::any& /*userData*/) {}

void EntityLogic::OnDetached(EntityLogic& /*childEntity*/, const std::any& /*userData*/) {}

void EntityLogic::OnAttachTo(EntityLogic& /*parentEntity*/, engine::Node& /*parentTransform*/,
                             const std::any& /*userData*/) {}

void EntityLogic::OnDetachFrom(EntityLogic& /*parentEntity*/, const std::any& /*userData*/) {}

void EntityLogic::OnUpdate(float /*elapseSeconds*/, float /*realElapseSeconds*/) {}

void EntityLogic::InternalSetVisible(bool visible) {
    GetNode().SetActive(visible);
}

}  // namespace framework
