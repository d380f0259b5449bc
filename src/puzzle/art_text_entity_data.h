// Data record of a praise text: its kind and how long it stays.
#pragma once

#include "engine/node.h"
#include "puzzle/ui_entity_data.h"

namespace zorvek {

class ArtTextEntityData : public UIEntityData {
  public:
    ArtTextEntityData(float despawnTime, engine::Node* parent, int typeId)
        : UIEntityData(parent, typeId), DespawnTime(despawnTime) {}

    // Seconds until it hides itself; 0 or less: it stays until hidden.
    float DespawnTime = 0.0f;
};

}  // namespace zorvek
