// One rule of the trigger table: which events it matches, and the action it runs every Count-th match.
#pragma once

#include <memory>

#include "data/tables/gm_trigger_info.h"
#include "events/base_event_action.h"
#include "events/condition_lambda.h"

namespace zorvek {

class GameEvent;

class Trigger {
  public:
    // Keeps a copy of the row and makes the action named by ActionName with the row (none for an
    // empty name). Throws std::invalid_argument naming the row id and the action when the name
    // names no class registered with a trigger-row constructor, or a class that is not an action.
    explicit Trigger(const GMTriggerInfo& row);
    // The same, with the condition evaluated by evaluator, which must outlive the trigger.
    Trigger(const GMTriggerInfo& row, LambdaEvaluator& evaluator);
    Trigger(const Trigger&) = delete;
    Trigger& operator=(const Trigger&) = delete;

    // The event's type is the row's EventType, its entity has the row's TargetId as info id
    // (TargetId 0: any event, with or without an entity), and the condition holds (ConditionSwitch
    // 0: no condition). LambdaError from the condition reaches the caller.
    bool Check(const GameEvent& gEvent);
    // Writes the row into the event's data, counts the event and, once Count events are counted,
    // runs the action and starts counting again. Without an action the count goes on.
    void OnEvent(GameEvent& gEvent);

    const GMTriggerInfo& TriggerInfo() const { return mTriggerInfo; }
    int EventType() const { return mTriggerInfo.EventType; }

    std::unique_ptr<BaseEventAction> Action;

  private:
    GMTriggerInfo mTriggerInfo;
    ConditionLambda mConditionLambda;
    // Matching events since the action last ran.
    int mNowCount = 0;
};

}  // namespace zorvek
