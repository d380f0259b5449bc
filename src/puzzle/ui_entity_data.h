// Data record of an entity placed under a layout rectangle of a form.
#pragma once

#include "engine/node.h"
#include "puzzle/entity_data.h"

namespace zorvek {

class UIEntityData : public EntityData {
  public:
    // A new serial id.
    UIEntityData(engine::Node* parent, int typeId) : EntityData(typeId), Parent(parent) {}

    // The rectangle the entity is placed under while shown; none once it is destroyed.
    engine::Node::Ref Parent;
};

}  // namespace zorvek
