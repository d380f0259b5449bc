// Test helpers for the trigger engine: trigger rows from their fields, and actions that record their runs.
#pragma once

#include <fmt/format.h>
#include <gtest/gtest.h>

#include <any>
#include <string>
#include <vector>

#include "core/class_factory.h"
#include "data/tables/gm_trigger_info.h"
#include "events/base_event_action.h"
#include "events/constant_event_key.h"
#include "events/game_event.h"

namespace zorvek::test {

struct TriggerFields {
    int id = 1;
    std::string condition{};
    int conditionSwitch = 0;
    std::string action = "RecordingAction";
    int count = 1;
    int eventType = 1;
    int targetId = 0;
    int priority = 0;
};

// The row as the table reader makes it from a text line (the only way a row gets its id).
inline GMTriggerInfo TriggerRow(const TriggerFields& fields) {
    const std::string line = fmt::format("\t{0}\t\t{1}\t{2}\t{3}\t0\t{4}\t0\t{5}\t{6}\t{7}\tdescription",
                                         fields.id, fields.condition, fields.conditionSwitch, fields.action,
                                         fields.count, fields.eventType, fields.targetId, fields.priority);
    GMTriggerInfo row;
    EXPECT_TRUE(row.ParseDataRow(framework::TextSegment{line, 0, line.size()})) << line;
    return row;
}

// One run of a recording action: its class, the id of the row it was made with, and the id of
// the row the event named when it ran.
struct ActionRun {
    std::string action;
    int madeWith = 0;
    int eventRow = 0;

    friend bool operator==(const ActionRun&, const ActionRun&) = default;
    friend std::ostream& operator<<(std::ostream& out, const ActionRun& run) {
        return out << run.action << '(' << run.madeWith << ", " << run.eventRow << ')';
    }
};

inline std::vector<ActionRun>& ActionRuns() {
    static std::vector<ActionRun> runs;
    return runs;
}

template <const char* kName>
class RecordingActionOf : public BaseEventAction {
  public:
    using BaseEventAction::BaseEventAction;
    void Execute(GameEvent& gEvent) override {
        const auto* named =
            std::any_cast<const GMTriggerInfo*>(&gEvent.GetData(Constant::EventKey::TriggerInfo));
        ActionRuns().push_back({kName, mTriggerInfo.Id(), named != nullptr ? (*named)->Id() : 0});
    }
};

inline constexpr char kRecordingAction[] = "RecordingAction";
inline constexpr char kOtherAction[] = "OtherAction";
using RecordingAction = RecordingActionOf<kRecordingAction>;
using OtherAction = RecordingActionOf<kOtherAction>;

// Registered with a trigger-row constructor, but no action.
class NotAnAction : public ClassFactory::Object {
  public:
    explicit NotAnAction(const GMTriggerInfo&) {}
};

// An action without a trigger-row constructor.
class DefaultOnlyAction : public BaseEventAction {};

// Registers the classes above and forgets earlier runs.
inline void ResetTestActions() {
    ClassFactory::Register<RecordingAction, GMTriggerInfo>("Zorvek.RecordingAction");
    ClassFactory::Register<OtherAction, GMTriggerInfo>("Zorvek.OtherAction");
    ClassFactory::Register<NotAnAction, GMTriggerInfo>("Zorvek.NotAnAction");
    ClassFactory::Register<DefaultOnlyAction>("Zorvek.DefaultOnlyAction");
    ActionRuns().clear();
}

}  // namespace zorvek::test
