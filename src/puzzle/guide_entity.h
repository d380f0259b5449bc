// The tutorial hand: points at a block of the hinted group, its bubble centred across the screen.
#pragma once

#include <any>
#include <memory>

#include "engine/node.h"
#include "puzzle/guide_entity_data.h"
#include "puzzle/ui_entity.h"

namespace zorvek {

class GuideEntity : public UIEntity {
  public:
    // Serial id of the last hand asked for; the tap sequence hides the hand by it.
    static inline int InstanceId = 0;
    // The hand on show, or none.
    static inline GuideEntity* Instance = nullptr;

    // An instance destroyed with its parent (a form torn down) takes the static along.
    ~GuideEntity() override;

    std::shared_ptr<GuideEntityData> GuideData;
    engine::Node* HintBubble = nullptr;

  protected:
    void OnInit(const std::any& userData) override;
    void OnShow(const std::any& userData) override;
    void OnHide(bool isShutdown, const std::any& userData) override;
};

}  // namespace zorvek
