/*
 * Groups triggers by event type and runs those that match an event. DispatchEvent works in two
 * passes: it checks and selects first, then sorts and calls OnEvent, so an action that changes the
 * event can not alter the selection.
 */
#include "events/trigger_service.h"

#include <algorithm>
#include <string>
#include <utility>

#include "data/store/data_table_source.h"
#include "data/tables/gm_trigger_info.h"
#include "events/game_event.h"

namespace zorvek {

void TriggerService::InitData() {
    const auto* table = DataTableSource::Table<GMTriggerInfo>();
    if (table == nullptr) return;
    for (const GMTriggerInfo* row : table->GetAllDataRows()) RegisterTrigger(std::make_unique<Trigger>(*row));
}

void TriggerService::RegisterTrigger(std::unique_ptr<Trigger> trigger) {
    // Read before the move, which leaves trigger null.
    const int eventType = trigger->EventType();
    mTriggers[eventType].push_back(std::move(trigger));
}

void TriggerService::DispatchEvent(GameEvent& gEvent) {
    const auto found = mTriggers.find(gEvent.EventType());
    if (found == mTriggers.end()) return;

    std::map<std::string, int, std::less<>> best;
    std::vector<Trigger*> selection;
    for (const std::unique_ptr<Trigger>& trigger : found->second) {
        if (!trigger->Check(gEvent)) continue;
        const GMTriggerInfo& row = trigger->TriggerInfo();
        const auto known = best.find(row.ActionName);
        // With priorities 5, 3, 7 for one action name, 5 is selected, 3 skipped and 7 selected;
        // they then run as 7, 5.
        if (row.Priority < (known != best.end() ? known->second : 0)) continue;
        // The raw pointers stay valid if an action registers more triggers, since growing the
        // vector moves only the unique_ptrs.
        selection.push_back(trigger.get());
        best.insert_or_assign(row.ActionName, row.Priority);
    }

    std::stable_sort(selection.begin(), selection.end(), [](const Trigger* a, const Trigger* b) {
        return a->TriggerInfo().Priority > b->TriggerInfo().Priority;
    });
    for (Trigger* trigger : selection) trigger->OnEvent(gEvent);
}

}  // namespace zorvek
