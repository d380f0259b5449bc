// Base of the game's entity logic: the data record it was shown with and its cached animator.
#pragma once

#include <any>
#include <memory>
#include <vector>

#include "engine/components/animator.h"
#include "engine/components/particle_system.h"
#include "engine/sequence.h"
#include "framework/entity/entity_logic.h"
#include "puzzle/entity_data.h"

namespace zorvek {

// The engine has no legacy animation component, so only the animator is cached. A pooled
// instance shown again restarts its animator's first state and its particle systems, as a freshly
// enabled object would.
class Entity : public framework::EntityLogic {
  public:
    // The record of the current show; none when it was not an entity data record.
    const std::shared_ptr<EntityData>& EntityDataRecord() const { return m_EntityData; }

    engine::Animator* CachedAnimator = nullptr;

  protected:
    void OnInit(const std::any& userData) override;
    // Takes the record (an EntityData shared pointer), names the object "[Entity {id}]" and places
    // it at the record's local position and rotation.
    void OnShow(const std::any& userData) override;
    void OnHide(bool isShutdown, const std::any& userData) override;

    // The battle form's world scale x, 1 without a battle screen: what keeps particle gravity and
    // trail widths in proportion on every screen size.
    static float BattleWorldScale();
    // The particle systems of the object and its children that are active now, with their gravity.
    void CaptureParticles(std::vector<engine::ParticleSystem*>& particles,
                          std::vector<float>& baseGravity) const;
    // Gravity of particle system i = baseGravity[i] x scale, and every system replays from its start.
    static void PlayParticles(const std::vector<engine::ParticleSystem*>& particles,
                              const std::vector<float>& baseGravity, float scale);
    static void RestoreGravity(const std::vector<engine::ParticleSystem*>& particles,
                               const std::vector<float>& baseGravity);
    // Hides the entity after despawnTime seconds; nothing for 0 or less.
    void StartDespawn(float despawnTime);

    std::shared_ptr<EntityData> m_EntityData;
    int m_sortingOrder = 0;

  private:
    engine::Sequence HideAfter(float seconds);
};

}  // namespace zorvek
