// A praise text (level target reached, big group) centred on the board, with its particles.
#pragma once

#include <any>
#include <vector>

#include "engine/components/particle_system.h"
#include "puzzle/ui_entity.h"

namespace zorvek {

class ArtTextEntity : public UIEntity {
  public:
    // The particle systems that were active at init, and their authored gravity.
    std::vector<engine::ParticleSystem*> Particle;
    std::vector<float> BaseGravity;

  protected:
    void OnInit(const std::any& userData) override;
    // Centred on its parent; gravity scaled by the battle form's world scale; the despawn timer.
    void OnShow(const std::any& userData) override;
    void OnHide(bool isShutdown, const std::any& userData) override;
};

}  // namespace zorvek
