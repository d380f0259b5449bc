// The trigger engine: the trigger table's triggers by event type, and game events dispatched to them.
#pragma once

#include <map>
#include <memory>
#include <vector>

#include "core/zv_instance.h"
#include "events/trigger.h"

namespace zorvek {

class GameEvent;

// The game loads the trigger table but never asks for this service, so in play no trigger is
// built and no event dispatched.
class TriggerService : public ZVInstance<TriggerService> {
  public:
    // A trigger for every row of the loaded trigger table, in table order; nothing when the table
    // is not loaded. A row whose action can not be made stops it with that row's error.
    void InitData() override;

    // Appends the trigger to the triggers of its event type.
    void RegisterTrigger(std::unique_ptr<Trigger> trigger);

    // Selects among the triggers of the event's type, in registration order, those that match and
    // whose priority is at least the last one selected for the same action name (0 before the
    // first), then runs them by priority, highest first, ties in registration order. So a
    // negative priority is never selected, and a trigger is left out when an earlier one of the
    // same action with a higher priority was selected, but not the other way round. LambdaError
    // from a condition reaches the caller before any trigger runs.
    void DispatchEvent(GameEvent& gEvent);

  private:
    // Event type -> triggers in registration order.
    std::map<int, std::vector<std::unique_ptr<Trigger>>> mTriggers;
};

}  // namespace zorvek
