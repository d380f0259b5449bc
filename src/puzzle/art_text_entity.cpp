/*
 * Ties the praise text's particles and timer to the entity's life: gravity is captured at init,
 * scaled on show and restored on hide, so a reused entity starts again from the authored values.
 */
#include "puzzle/art_text_entity.h"

#include "puzzle/art_text_entity_data.h"

namespace zorvek {

void ArtTextEntity::OnInit(const std::any& userData) {
    UIEntity::OnInit(userData);
    CaptureParticles(Particle, BaseGravity);
}

void ArtTextEntity::OnShow(const std::any& userData) {
    UIEntity::OnShow(userData);
    PlayParticles(Particle, BaseGravity, BattleWorldScale());
    // A data record of another type starts no despawn timer here.
    if (const auto* data = dynamic_cast<const ArtTextEntityData*>(m_EntityData.get())) {
        StartDespawn(data->DespawnTime);
    }
    GetNode().SetAnchoredPosition({0.0f, 0.0f});
}

void ArtTextEntity::OnHide(bool isShutdown, const std::any& userData) {
    UIEntity::OnHide(isShutdown, userData);
    RestoreGravity(Particle, BaseGravity);
}

}  // namespace zorvek
