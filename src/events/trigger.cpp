/*
 * Matches game events against one trigger row and runs the row's action. The constructor makes the
 * action and the condition. Check decides by event type, then target, then condition, and leaves
 * the count alone; OnEvent counts and acts without calling Check, so the caller has to do that
 * first.
 */
#include "events/trigger.h"

#include <fmt/format.h>

#include <optional>
#include <stdexcept>

#include "events/constant_event_key.h"
#include "events/game_event.h"
#include "puzzle/entity.h"

namespace zorvek {

namespace {

std::unique_ptr<BaseEventAction> MakeAction(const GMTriggerInfo& row) {
    if (row.ActionName.empty()) return nullptr;
    if (!ClassFactory::Has<GMTriggerInfo>(row.ActionName)) {
        throw std::invalid_argument(fmt::format(
            "Trigger {0}: action '{1}' names no class made from a trigger row.", row.Id(), row.ActionName));
    }
    auto action = ClassFactory::As<BaseEventAction>(ClassFactory::GetClassByName(row.ActionName, row));
    if (action == nullptr) {
        throw std::invalid_argument(fmt::format(
            "Trigger {0}: action '{1}' names a class that is not an action.", row.Id(), row.ActionName));
    }
    return action;
}

// Empty when the event concerns no entity, or one shown without a data record.
std::optional<int> InfoIdOf(const GameEvent& gEvent) {
    if (gEvent.Entity == nullptr || gEvent.Entity->EntityDataRecord() == nullptr) return std::nullopt;
    return gEvent.Entity->EntityDataRecord()->InfoId();
}

}  // namespace

Trigger::Trigger(const GMTriggerInfo& row) : Trigger(row, ConditionLambda::DefaultEvaluator()) {}

// Members are initialised in declaration order, Action first, so it is made from the caller's row
// and not from the copy, which does not exist yet.
Trigger::Trigger(const GMTriggerInfo& row, LambdaEvaluator& evaluator)
    : Action(MakeAction(row)),
      mTriggerInfo(row),
      mConditionLambda(ConditionLambda::Create(row.ConditionLambda, evaluator)) {}

bool Trigger::Check(const GameEvent& gEvent) {
    if (gEvent.EventType() != mTriggerInfo.EventType) return false;
    // An event without an entity matches TargetId 0 only.
    if (mTriggerInfo.TargetId != 0 && InfoIdOf(gEvent) != mTriggerInfo.TargetId) return false;
    return mTriggerInfo.ConditionSwitch == 0 || mConditionLambda.Check(&gEvent);
}

void Trigger::OnEvent(GameEvent& gEvent) {
    // Points into this trigger, so the entry is usable only while the trigger lives.
    gEvent.AddData(Constant::EventKey::TriggerInfo, static_cast<const GMTriggerInfo*>(&mTriggerInfo));
    ++mNowCount;
    // With Count 3 the first two matches return here and the third runs the action; Count 0 or 1
    // runs it on each match.
    if (mNowCount < mTriggerInfo.Count) return;
    if (Action != nullptr) {
        Action->Execute(gEvent);
        // Reset after Execute, so if that throws, the count stays and the next match tries the
        // action again.
        mNowCount = 0;
    }
}

}  // namespace zorvek
