// A particle effect entity (block explosion, score burst) that hides itself after its time.
#pragma once

#include <any>
#include <vector>

#include "engine/components/particle_system.h"
#include "puzzle/entity.h"

namespace zorvek {

class UIEffectEntity : public Entity {
  public:
    // The particle systems that were active at init, and their authored gravity.
    std::vector<engine::ParticleSystem*> Particle;
    std::vector<float> BaseGravity;

  protected:
    void OnInit(const std::any& userData) override;
    // At the record's world position; gravity scaled by the battle form's world scale; the
    // record's despawn timer.
    void OnShow(const std::any& userData) override;
    void OnHide(bool isShutdown, const std::any& userData) override;
};

}  // namespace zorvek
