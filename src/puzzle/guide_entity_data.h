// Data record of the tutorial hand: the ids of the block group it points at.
#pragma once

#include <span>
#include <vector>

#include "engine/node.h"
#include "puzzle/ui_entity_data.h"

namespace zorvek {

class GuideEntityData : public UIEntityData {
  public:
    // Keeps its own copy of the ids.
    GuideEntityData(engine::Node* parent, int typeId, std::span<const int> guideBlockIds)
        : UIEntityData(parent, typeId), GuideBlockIds(guideBlockIds.begin(), guideBlockIds.end()) {}

    std::vector<int> GuideBlockIds;
};

}  // namespace zorvek
