#include "puzzle/ui_effect_entity.h"

#include "puzzle/ui_effect_entity_data.h"

namespace zorvek {

void UIEffectEntity::OnInit(const std::any& userData) {
    Entity::OnInit(userData);
    CaptureParticles(Particle, BaseGravity);
}

void UIEffectEntity::OnShow(const std::any& userData) {
    Entity::OnShow(userData);
    PlayParticles(Particle, BaseGravity, BattleWorldScale());
    if (const auto* data = dynamic_cast<const UIEffectEntityData*>(m_EntityData.get())) {
        // The record holds a world position (a block's, the score label's); the "Effect" group's
        // node need not sit at the canvas origin.
        GetNode().SetWorldPosition(data->Position());
        StartDespawn(data->DespawnTime);
    }
}

void UIEffectEntity::OnHide(bool isShutdown, const std::any& userData) {
    Entity::OnHide(isShutdown, userData);
    RestoreGravity(Particle, BaseGravity);
}

}  // namespace zorvek
