// Base of the actions that triggers run: made by the class factory from a trigger row's ActionName.
#pragma once

#include "core/class_factory.h"
#include "data/tables/gm_trigger_info.h"

namespace zorvek {

class GameEvent;

// An action class derives from this, has a constructor taking the trigger row, and is registered
// with the class factory under "Zorvek." + its name for that constructor, e.g.
//   ClassFactory::Register<PraiseAction, GMTriggerInfo>("Zorvek.PraiseAction");
class BaseEventAction : public ClassFactory::Object {
  public:
    BaseEventAction() = default;
    explicit BaseEventAction(const GMTriggerInfo& row) { initData(row); }

    // Stores the row.
    void initData(const GMTriggerInfo& row) { mTriggerInfo = row; }

    // Runs the action for an event that reached its trigger's count; the event's data holds the
    // trigger row (a const GMTriggerInfo*) under Constant::EventKey::TriggerInfo. Does nothing here.
    virtual void Execute(GameEvent& gEvent) { static_cast<void>(gEvent); }

  protected:
    GMTriggerInfo mTriggerInfo;
};

}  // namespace zorvek
