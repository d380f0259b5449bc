/*
 * Shows the tutorial hand at its record's position and publishes it through the static Instance
 * while it is on show. Hiding or destroying it withdraws that pointer and releases the record.
 */
#include "puzzle/guide_entity.h"

#include "ui/reduced_motion.h"

namespace zorvek {

GuideEntity::~GuideEntity() {
    // Another hand may have taken over Instance since, and its pointer must survive.
    if (Instance == this) {
        Instance = nullptr;
    }
}

void GuideEntity::OnInit(const std::any& userData) {
    UIEntity::OnInit(userData);
    HintBubble = GetNode().FindChild("HintBubble");
}

void GuideEntity::OnShow(const std::any& userData) {
    UIEntity::OnShow(userData);
    // With reduced motion the hand points without its bounce, in the pose its animation starts from.
    if (CachedAnimator != nullptr) CachedAnimator->SetEnabled(!ReducedMotion::IsOn());
    Instance = this;
    GuideData = std::dynamic_pointer_cast<GuideEntityData>(m_EntityData);
    if (GuideData == nullptr) {
        return;
    }
    engine::Node& node = GetNode();
    node.SetWorldPosition(GuideData->Position());
    // Read after the node has moved, since the child bubble moves with it; only x is then
    // replaced, by the parent's.
    engine::Vector3 bubble = HintBubble->GetWorldPosition();
    bubble.x = node.GetParent()->GetWorldPosition().x;
    HintBubble->SetWorldPosition(bubble);
}

void GuideEntity::OnHide(bool isShutdown, const std::any& userData) {
    UIEntity::OnHide(isShutdown, userData);
    if (Instance == this) {
        Instance = nullptr;
    }
    if (GuideData != nullptr) {
        GuideData->GuideBlockIds.clear();
    }
    GuideData = nullptr;
}

}  // namespace zorvek
