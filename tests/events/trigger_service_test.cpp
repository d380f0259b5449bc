/*
 * Follows an event through the trigger service: triggers are registered by hand or built from a
 * data table, a dispatched event is matched against them, and the selected ones run their actions
 * by priority. The test actions write each run into one list shared by the whole process, which is
 * cleared before a dispatch and compared afterwards. The tests fix which triggers are selected, in
 * what order they run, when counted triggers fire, and how errors in a condition or a table row
 * reach the caller.
 */
#include "events/trigger_service.h"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "data/store/data_table_source.h"
#include "data/tables/data_row_registry.h"
#include "events/game_event.h"
#include "events/lambda_error.h"
#include "framework/data_table/data_table_manager.h"
#include "trigger_test_support.h"

namespace zorvek {
namespace {

using test::ActionRun;
using test::ActionRuns;
using test::TriggerFields;
using test::TriggerRow;

// The rows whose actions ran for one event of type 1 carrying a = 11.
std::vector<ActionRun> Dispatch(TriggerService& service) {
    // The list of runs is shared, so it is emptied first; what is returned is a copy that covers
    // this one event and survives the next clear.
    ActionRuns().clear();
    GameEvent event = GameEvent::Create(1, nullptr);
    event.AddLambdaData("a", 11);
    service.DispatchEvent(event);
    return ActionRuns();
}

// Dispatch to a service with triggers of these rows, registered in this order.
std::vector<ActionRun> DispatchTo(const std::vector<TriggerFields>& rows) {
    // A new service for each call keeps triggers and their counts from one scenario out of the
    // next.
    TriggerService service;
    for (const TriggerFields& row : rows) service.RegisterTrigger(std::make_unique<Trigger>(TriggerRow(row)));
    return Dispatch(service);
}

class TriggerServiceTest : public ::testing::Test {
  protected:
    // Makes the test action classes known by name, which has to happen before any trigger is built
    // from a row that names one.
    void SetUp() override { test::ResetTestActions(); }
    // The source keeps a pointer to the table manager of this fixture, which is about to be
    // destroyed, and a test that expects no table must not find an old one.
    void TearDown() override { DataTableSource::Set(nullptr); }

    // The trigger table from its text lines, loaded where the service looks for it.
    void LoadTable(std::string_view text) {
        const auto result = tables.CreateDataTable(*DataRowRegistry::Find("Zorvek.GMTriggerInfo"), "", text,
                                                   framework::DataTableLoadType::Text);
        // On failure this leaves LoadTable only; the calling test goes on with no table set.
        ASSERT_TRUE(result.Succeeded()) << result.errorMessage;
        DataTableSource::Set(&tables);
    }

    TriggerService service;
    framework::DataTableManager tables;
};

// The id appears twice because an action must be made with its own row and must also find that
// same row named in the event when it runs.
ActionRun Ran(int id, const std::string& action = "RecordingAction") {
    return {action, id, id};
}

// Selection goes through the triggers in registration order. With priorities 5 then 2, the first
// sets the bar at 5 and the second falls below it. With 2 then 5, the first is already selected
// when the higher one comes, so both stay, and the run order then puts 5 ahead of 2.
TEST_F(TriggerServiceTest, OfOneActionALaterLowerPriorityIsLeftOutButNotAnEarlierOne) {
    EXPECT_EQ(DispatchTo({{.id = 1, .priority = 5}, {.id = 2, .priority = 2}}),
              (std::vector<ActionRun>{Ran(1)}));
    EXPECT_EQ(DispatchTo({{.id = 1, .priority = 2}, {.id = 2, .priority = 5}}),
              (std::vector<ActionRun>{Ran(2), Ran(1)}));
}

TEST_F(TriggerServiceTest, SelectsByActionNameAmongMatchingTriggersAndRunsHighestFirst) {
    // Row 1 runs although its priority of 1 is below the 3 of row 2, because the bar is kept per
    // action name.
    const std::vector<ActionRun> runs = DispatchTo({
        {.id = 1, .action = "OtherAction", .priority = 1},
        {.id = 2, .priority = 3},
        {.id = 3, .priority = -1},
        {.id = 4, .condition = "a < 10", .conditionSwitch = 1, .priority = 9},
        {.id = 5, .eventType = 2, .priority = 9},
        {.id = 6, .priority = 3},
        {.id = 7, .action = "OtherAction", .priority = 0},
        {.id = 8, .action = "", .priority = 4},
    });
    // 3 has a negative priority; 4 does not match and so sets no bar; 5 is of another type; 7
    // comes after 1 of the same action with a higher priority; 8 is selected but has no action.
    // 6 ties with 2 and runs after it.
    EXPECT_EQ(runs, (std::vector<ActionRun>{Ran(2), Ran(6), Ran(1, "OtherAction")}));
}

// Only even rounds carry a = 11 and match. Rounds 2, 4 and 6 make the first three matches and 8,
// 10 and 12 the next three, so the action runs at 6 and 12. If every event counted, it would run
// at other rounds.
TEST_F(TriggerServiceTest, CountsOnlyMatchingEvents) {
    // Registered with the fixture's service, because the count has to carry over from one dispatch
    // to the next.
    service.RegisterTrigger(std::make_unique<Trigger>(
        TriggerRow({.id = 1, .condition = "a > 10", .conditionSwitch = 1, .count = 3})));
    std::vector<int> ranAt;
    for (int i = 1; i <= 12; ++i) {
        ActionRuns().clear();
        GameEvent event = GameEvent::Create(1, nullptr);
        event.AddLambdaData("a", i % 2 == 0 ? 11 : 5);
        service.DispatchEvent(event);
        if (!ActionRuns().empty()) ranAt.push_back(i);
    }
    EXPECT_EQ(ranAt, (std::vector<int>{6, 12}));
}

TEST_F(TriggerServiceTest, EventOfATypeWithoutTriggersRunsNothing) {
    EXPECT_TRUE(DispatchTo({{.id = 1, .eventType = 2}}).empty());
}

// Trigger 1 matches and has the higher priority, so it would run first. That nothing ran shows
// that every condition is checked before the first action starts.
TEST_F(TriggerServiceTest, ConditionThatDoesNotParseReachesTheCallerBeforeAnythingRuns) {
    try {
        DispatchTo({{.id = 1, .priority = 5}, {.id = 2, .condition = "a >", .conditionSwitch = 1}});
        FAIL() << "no error";
    } catch (const LambdaError& error) {
        EXPECT_EQ(error.Expression(), "a >");
        EXPECT_STREQ(error.what(), "Lambda 'a >': Unexpected end of expression found at position 3.");
    }
    EXPECT_TRUE(ActionRuns().empty());
}

TEST_F(TriggerServiceTest, InitDataBuildsATriggerForEveryTableRowInTableOrder) {
    // No table is set yet, so this call must return without an error and leave the service without
    // triggers.
    service.InitData();
    EXPECT_TRUE(Dispatch(service).empty());

    // Rows 3 and 1 have equal priority and run in table order, not by id. Row 1 has its condition
    // switched on and holds for a = 11; row 2 is for event type 2 and stays silent.
    LoadTable(
        "#\tId\n"
        "\t3\t\t\t0\tRecordingAction\t0\t1\t0\t1\t0\t1\tfirst\n"
        "\t1\t\ta > 10\t1\tRecordingAction\t0\t1\t0\t1\t0\t1\tsecond\n"
        "\t2\t\t\t0\tRecordingAction\t0\t1\t0\t2\t0\t1\tother type\n");
    service.InitData();
    EXPECT_EQ(Dispatch(service), (std::vector<ActionRun>{Ran(3), Ran(1)}));
}

// The first row is good and the second names an action class that is not registered. The error
// passes through InitData to the caller and names the trigger id and the action, so the faulty row
// can be found.
TEST_F(TriggerServiceTest, InitDataStopsAtARowWhoseActionCanNotBeMade) {
    LoadTable(
        "\t1\t\t\t0\tRecordingAction\t0\t1\t0\t1\t0\t1\tgood\n\t2\t\t\t0\tPraiseAction\t0\t1\t0\t1\t0\t1\tbad"
        "\n");
    try {
        service.InitData();
        FAIL() << "no error";
    } catch (const std::invalid_argument& error) {
        EXPECT_STREQ(error.what(),
                     "Trigger 2: action 'PraiseAction' names no class made from a trigger row.");
    }
}

}  // namespace
}  // namespace zorvek
