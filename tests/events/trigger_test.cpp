/*
 * Tests a single trigger apart from the service, in the three stages it goes through: construction
 * makes the action from the name in its row, Check compares an event with the row, and OnEvent
 * counts the event and may run the action. Check and OnEvent are called separately here, so the
 * counting tests do not depend on matching. Runs are read from the shared list that the recording
 * actions fill, which is emptied before each test.
 */
#include "events/trigger.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "events/game_event.h"
#include "events/lambda_error.h"
#include "puzzle/entity.h"
#include "puzzle/entity_data.h"
#include "trigger_test_support.h"

namespace zorvek {
namespace {

using test::ActionRun;
using test::ActionRuns;
using test::TriggerRow;

// An entity as the entity module shows it: with a data record of some info id, or without one.
class ShownEntity : public Entity {
  public:
    // Without an info id the data pointer is left unset, which gives an entity that exists but has
    // no record.
    explicit ShownEntity(std::optional<int> infoId) {
        if (!infoId) return;
        m_EntityData = std::make_shared<EntityData>(1, 1);
        m_EntityData->SetInfoId(*infoId);
    }
};

class TriggerTest : public ::testing::Test {
  protected:
    // The trigger's constructor looks the action class up by name, so the classes must be
    // registered before a trigger is built.
    void SetUp() override { test::ResetTestActions(); }
};

// "Missing" is not registered at all and DefaultOnlyAction is registered without a constructor
// that takes a row; both get the same message. NotAnAction can be made from a row but has the
// wrong base class, so it fails at a later step with a message of its own.
TEST_F(TriggerTest, ActionIsMadeFromItsNameWithTheRowOrTheRowIsRefused) {
    const struct {
        std::string action;
        std::string error;  // empty: made
    } cases[] = {
        {"RecordingAction", ""},
        {"", ""},
        {"Missing", "Trigger 7: action 'Missing' names no class made from a trigger row."},
        {"DefaultOnlyAction",
         "Trigger 7: action 'DefaultOnlyAction' names no class made from a trigger row."},
        {"NotAnAction", "Trigger 7: action 'NotAnAction' names a class that is not an action."},
    };
    for (const auto& c : cases) {
        const GMTriggerInfo row = TriggerRow({.id = 7, .action = c.action});
        try {
            Trigger trigger(row);
            // Reached only if the constructor did not throw, so a case that expects an error fails
            // here.
            EXPECT_EQ(c.error, "") << c.action;
            // An empty action name is allowed and leaves the trigger with a null Action; any other
            // accepted name must give an object.
            EXPECT_EQ(trigger.Action != nullptr, !c.action.empty()) << c.action;
            EXPECT_EQ(trigger.TriggerInfo().Id(), 7);
        } catch (const std::invalid_argument& error) {
            EXPECT_EQ(error.what(), c.error) << c.action;
        }
    }
}

// Only target id 0 accepts any entity, or none. -1 is an ordinary id that has to be met, so it
// fails both without an entity and with one that has no record. In the last case the text "a >"
// could not be parsed, but with the switch at 0 it is never evaluated and the event matches.
TEST_F(TriggerTest, MatchesTheEventTypeTheEntityAndTheCondition) {
    const struct {
        std::string name;
        test::TriggerFields row;
        int eventType;
        // std::nullopt leaves the outer optional empty, while std::optional<int>() fills it with
        // an empty inner one.
        std::optional<std::optional<int>> entity;  // none: no entity; inner none: no data record
        int a;
        bool expected;
    } cases[] = {
        {"any entity, none there", {.targetId = 0}, 1, std::nullopt, 0, true},
        {"any entity", {.targetId = 0}, 1, std::optional<int>(4), 0, true},
        {"any entity, no record", {.targetId = 0}, 1, std::optional<int>(), 0, true},
        {"other event type", {.eventType = 2}, 1, std::nullopt, 0, false},
        {"target, none there", {.targetId = 5}, 1, std::nullopt, 0, false},
        {"target -1, none there", {.targetId = -1}, 1, std::nullopt, 0, false},
        {"target -1, no record", {.targetId = -1}, 1, std::optional<int>(), 0, false},
        {"target met", {.targetId = 5}, 1, std::optional<int>(5), 0, true},
        {"target missed", {.targetId = 5}, 1, std::optional<int>(6), 0, false},
        {"condition holds", {.condition = "a > 10", .conditionSwitch = 1}, 1, std::nullopt, 11, true},
        {"condition fails", {.condition = "a > 10", .conditionSwitch = 1}, 1, std::nullopt, 5, false},
        {"condition off", {.condition = "a >", .conditionSwitch = 0}, 1, std::nullopt, 5, true},
    };
    for (const auto& c : cases) {
        Trigger trigger(TriggerRow(c.row));
        // The event is given a plain pointer, so the entity is owned here and lives until the end
        // of the round, after the check.
        std::unique_ptr<ShownEntity> entity = c.entity ? std::make_unique<ShownEntity>(*c.entity) : nullptr;
        GameEvent event = GameEvent::Create(c.eventType, entity.get());
        event.AddLambdaData("a", c.a);
        EXPECT_EQ(trigger.Check(event), c.expected) << c.name;
    }
}

TEST_F(TriggerTest, RunsOnEveryCountthEventAndCountsOnWithoutAnAction) {
    // Counts of 0 and 1 behave alike and run on every event; with 3, seven events give runs at 3
    // and 6, and the seventh only starts a new count.
    for (const int count : {0, 1, 3}) {
        ActionRuns().clear();
        Trigger trigger(TriggerRow({.id = 4, .count = count}));
        std::vector<int> ranAt;
        for (int i = 1; i <= 7; ++i) {
            GameEvent event = GameEvent::Create(1, nullptr);
            trigger.OnEvent(event);
            // Each run adds one entry, so a list longer than the runs noted so far means that this
            // event ran the action.
            if (ActionRuns().size() > ranAt.size()) ranAt.push_back(i);
        }
        EXPECT_EQ(ranAt, (count == 3 ? std::vector<int>{3, 6} : std::vector<int>{1, 2, 3, 4, 5, 6, 7}))
            << count;
    }
    // Left over from the round with count 3, as each round starts by clearing the list.
    EXPECT_EQ(ActionRuns().back(), (ActionRun{"RecordingAction", 4, 4}));

    // Counted to 2, then 4 events without the action: the count is not reset, so the action runs
    // on the first event after it is back.
    ActionRuns().clear();
    Trigger trigger(TriggerRow({.count = 3}));
    std::unique_ptr<BaseEventAction> action;
    for (int i = 1; i <= 7; ++i) {
        // Moving the action out leaves the trigger's pointer null for events 3 to 6. By event 7
        // the count is past 3, so the run there needs a test for having reached the count; testing
        // for exactly 3, or for a multiple of 3, would miss it.
        if (i == 3) action = std::move(trigger.Action);
        if (i == 7) trigger.Action = std::move(action);
        GameEvent event = GameEvent::Create(1, nullptr);
        trigger.OnEvent(event);
        EXPECT_EQ(ActionRuns().size(), i == 7 ? 1u : 0u) << i;
    }
}

// The row has no action, so nothing runs, yet the event must still name the row.
TEST_F(TriggerTest, OnEventNamesItsRowInTheEventData) {
    Trigger trigger(TriggerRow({.id = 9, .action = ""}));
    GameEvent event = GameEvent::Create(1, nullptr);
    trigger.OnEvent(event);
    // The pointer form of any_cast gives null for another stored type and does not throw, which
    // the assertion below turns into a clear failure.
    const auto* named = std::any_cast<const GMTriggerInfo*>(&event.GetData("TriggerInfo"));
    ASSERT_NE(named, nullptr);
    // Compares addresses, so the event must point at the trigger's own row and not at an equal
    // copy.
    EXPECT_EQ(*named, &trigger.TriggerInfo());
}

}  // namespace
}  // namespace zorvek
