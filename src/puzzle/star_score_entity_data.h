// Data record of a score pop-up: the points it shows.
#pragma once

#include "engine/node.h"
#include "puzzle/ui_entity_data.h"

namespace zorvek {

class StarScoreEntityData : public UIEntityData {
  public:
    static constexpr int kTypeId = 100000;

    StarScoreEntityData(int score, engine::Node* parent) : UIEntityData(parent, kTypeId), Score(score) {}

    int Score = 0;
};

}  // namespace zorvek
