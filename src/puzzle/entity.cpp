/*
 * Binds a pooled object to the data record handed over as user data, then names, places and
 * restarts it. The animator is looked up once at init, so later shows reuse the pointer. The
 * particle helpers share two parallel vectors owned by the caller: capturing fills them, playing
 * scales from the captured values, restoring writes those values back. A timed despawn is a
 * sequence that ends in a hide request by entity id.
 */
#include "puzzle/entity.h"

#include <fmt/format.h>

#include "engine/log.h"
#include "engine/sequence_waits.h"
#include "framework/entity/entity_component.h"
#include "platform/share_wait.h"
#include "puzzle/battle_layer.h"
#include "startup/game_entry.h"

namespace zorvek {

void Entity::OnInit(const std::any& userData) {
    framework::EntityLogic::OnInit(userData);
    CachedAnimator = GetNode().GetComponentInChildren<engine::Animator>();
}

void Entity::OnShow(const std::any& userData) {
    framework::EntityLogic::OnShow(userData);
    const auto* data = std::any_cast<std::shared_ptr<EntityData>>(&userData);
    // The pointer form of any_cast gives null instead of throwing, and it matches only a stored
    // std::shared_ptr<EntityData>, not a pointer to a derived record.
    if (data == nullptr || *data == nullptr) {
        // Dropping the old record keeps a reused instance from answering with the previous show's
        // data.
        m_EntityData = nullptr;
        engine::Log::Error("Entity data is invalid.");
        return;
    }
    m_EntityData = *data;
    engine::Node& node = GetNode();
    node.SetName(fmt::format("[Entity {}]", m_EntityData->Id()));
    node.SetLocalPosition(m_EntityData->Position());
    node.SetLocalRotation(m_EntityData->Rotation());
    if (CachedAnimator != nullptr && !CachedAnimator->GetStates().empty()) {
        CachedAnimator->Play(CachedAnimator->GetStates().front().name, 0, 0.0f);
    }
}

void Entity::OnHide(bool isShutdown, const std::any& userData) {
    framework::EntityLogic::OnHide(isShutdown, userData);
}

float Entity::BattleWorldScale() {
    return BattleLayer::Instance != nullptr ? BattleLayer::Instance->GetNode().GetLossyScale().x : 1.0f;
}

void Entity::CaptureParticles(std::vector<engine::ParticleSystem*>& particles,
                              std::vector<float>& baseGravity) const {
    // Reads the current multipliers, so capture before scaling: 0.5 played at scale 2 would be
    // captured as 1.0 and then played at 2.0.
    particles = GetNode().GetComponentsInChildren<engine::ParticleSystem>();
    baseGravity.clear();
    for (const engine::ParticleSystem* particle : particles) {
        baseGravity.push_back(particle->GetGravityModifierMultiplier());
    }
}

void Entity::PlayParticles(const std::vector<engine::ParticleSystem*>& particles,
                           const std::vector<float>& baseGravity, float scale) {
    // Both vectors must come from the same capture, because index i pairs a system with its
    // gravity.
    for (std::size_t i = 0; i < particles.size(); ++i) {
        particles[i]->SetGravityModifierMultiplier(baseGravity[i] * scale);
        particles[i]->Clear();
        particles[i]->Play();
    }
}

void Entity::RestoreGravity(const std::vector<engine::ParticleSystem*>& particles,
                            const std::vector<float>& baseGravity) {
    for (std::size_t i = 0; i < particles.size(); ++i) {
        particles[i]->SetGravityModifierMultiplier(baseGravity[i]);
    }
}

void Entity::StartDespawn(float despawnTime) {
    if (despawnTime > 0.0f) {
        Sequences().Start(HideAfter(despawnTime));
    }
}

engine::Sequence Entity::HideAfter(float seconds) {
    co_await ShareWait::ForSeconds(seconds);
    GameEntry::Entity()->HideEntity(GetId());
}

}  // namespace zorvek
