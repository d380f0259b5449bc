// Entity logic shown under a layout rectangle of a form rather than under its entity group.
#pragma once

#include <any>

#include "puzzle/entity.h"

namespace zorvek {

class UIEntity : public Entity {
  protected:
    // Entity show, then the object moves under the record's Parent (a UIEntityData), keeping its
    // local placement.
    void OnShow(const std::any& userData) override;
    // Back under the "UI" entity group's object, then Entity hide.
    void OnHide(bool isShutdown, const std::any& userData) override;
};

}  // namespace zorvek
