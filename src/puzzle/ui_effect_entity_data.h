// Data record of a particle effect: its kind and how long it stays.
#pragma once

#include "puzzle/entity_data.h"

namespace zorvek {

class UIEffectEntityData : public EntityData {
  public:
    // A new serial id.
    UIEffectEntityData(float despawnTime, int typeId) : EntityData(typeId), DespawnTime(despawnTime) {}

    // Seconds until it hides itself; 0 or less: it stays until hidden.
    float DespawnTime = 0.0f;
};

}  // namespace zorvek
