// Entity data record that always takes a new serial id.
#pragma once

#include "puzzle/entity_data.h"

namespace zorvek {

class EntityDataAutoId : public EntityData {
  public:
    explicit EntityDataAutoId(int typeId) : EntityData(typeId) {}
};

}  // namespace zorvek
