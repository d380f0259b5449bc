/*
 * Runs the table tool inside the test process and checks its exit code, output and error text.
 * Tests write small tables into a temporary folder, or read the shipped ones, and pass the paths
 * as arguments through RunTool. The table type comes from the file name unless --type gives it, so
 * the names of the files matter as much as their content. Several tests compile a table and feed
 * the binary back in, to hold both forms to the same result.
 */
#include "tools/tables_cli.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <map>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "core/class_factory.h"
#include "data/tables/data_table_name_list.h"
#include "data/tables/gm_trigger_info.h"
#include "events/base_event_action.h"
#include "support/temp_dir.h"

namespace zorvek {
namespace {

const std::filesystem::path kShippedTables =
    std::filesystem::path(ZORVEK_TEST_SOURCE_DIR) / "assets/GameMain/GMResources/DataTables/Txt";

struct Outcome {
    int exit = -1;
    std::string out;
    std::string err;
};

Outcome RunTool(const std::vector<std::string>& args) {
    std::ostringstream out;
    std::ostringstream err;
    Outcome outcome;
    outcome.exit = TablesCli::Run(args, out, err);
    outcome.out = out.str();
    outcome.err = err.str();
    return outcome;
}

TEST(TablesCliTest, BadUsagePrintsTheUsageAndExitsTwo) {
    const test::TempDir dir;
    const std::string sound = dir.Write("Sound.txt", "\t1\t\ta\t1").string();
    const std::string csv = dir.Write("Sound.csv", "\t1\t\ta\t1").string();
    // In order: no command, an unknown command, no file, an option that check does not take, no
    // output path, one path too many, an option without its value, an unknown option, and an
    // extension that names no table form. The files hold valid rows, so it is the arguments that
    // are refused.
    const std::vector<std::vector<std::string>> cases = {
        {},
        {"lint", sound},
        {"check"},
        {"check", sound, "--type", "Sound"},
        {"compile", sound},
        {"compile", sound, "a.bytes", "b.bytes"},
        {"dump", sound, "--type"},
        {"dump", sound, "--fast"},
        {"dump", csv},
    };
    for (const auto& args : cases) {
        const Outcome outcome = RunTool(args);
        EXPECT_EQ(outcome.exit, TablesCli::kExitUsage) << ::testing::PrintToString(args);
        EXPECT_NE(outcome.err.find("zorvek-tables"), std::string::npos) << outcome.err;
    }
}

TEST(TablesCliTest, CheckReportsEachBadTableWithFileLineAndTheGameMessage) {
    const test::TempDir dir;
    struct Case {
        std::string fileName;
        std::string content;
        std::string expected;  // after "<file>"
    };
    // The part before the underscore gives the row type and the part after it the table name, so
    // PayNumInfo_Test.txt becomes Zorvek.GMPayNumInfo.Test; two underscores are invalid. A bad
    // name or type belongs to no row and is reported without a line number. The pay amount 3O ends
    // in a letter, not a zero.
    const Case cases[] = {
        {"Sound.txt", "#\n\t1\t\ta\t1\n\t1\t\tb\t1\n",
         ":3: Already exist '1' in data table 'Zorvek.GMSound'."},
        {"LevelInfo.txt", "\t1\t\t5\t10",
         ":1: Can not parse data table 'Zorvek.GMLevelInfo' with exception 'The row has 5 columns, 6 are "
         "needed.'."},
        {"UIFormInfo.txt", "\t100\t\tBattleLayer\tMain\tFalse\tFalse\r\n \r\n",
         ":2: Can not parse data table 'Zorvek.GMUIFormInfo' with exception 'The row has 1 columns, 7 are "
         "needed.'."},
        {"PayNumInfo_Test.txt", "\t1\t\t0\t3O",
         ":1: Can not parse data table 'Zorvek.GMPayNumInfo.Test' with exception 'Column 4 (CashNum) is not "
         "a valid "
         "int: '3O'.'."},
        {"Monster.txt", "\t1\t\ta", ": Can not get data row type with class name 'Zorvek.GMMonster'."},
        {"A_B_C.txt", "\t1\t\ta", ": Data table name is invalid."},
    };
    std::vector<std::string> args = {"check"};
    std::string expectedErr;
    for (const Case& c : cases) {
        const std::string file = dir.Write(c.fileName, c.content).string();
        const Outcome alone = RunTool({"check", file});
        EXPECT_EQ(alone.exit, TablesCli::kExitInvalidTable) << c.fileName;
        EXPECT_EQ(alone.err, file + c.expected + "\n");
        args.push_back(file);
        expectedErr += file + c.expected + "\n";
    }
    const std::string good = dir.Write("Sound_Good.txt", "#\tId\n\t1\t\ta\t1\n\t2\t\tb\t0.5").string();
    args.push_back(good);
    // All files go into one call with the good one last: a bad table must not stop those after it,
    // errors keep the argument order, and the good table is still counted on out.
    const Outcome all = RunTool(args);
    EXPECT_EQ(all.exit, TablesCli::kExitInvalidTable);
    EXPECT_EQ(all.err, expectedErr);
    EXPECT_EQ(all.out, good + ": 2 rows\n");
    EXPECT_EQ(RunTool({"check", good}).exit, TablesCli::kExitOk);
    // A file that is not there counts as a bad table, not as bad usage.
    EXPECT_EQ(RunTool({"check", (dir.Path() / "Missing.txt").string()}).exit, TablesCli::kExitInvalidTable);
}

// A valid action: it inherits the base constructors so that the factory can build it from a
// trigger row.
class CheckedAction : public BaseEventAction {
  public:
    using BaseEventAction::BaseEventAction;
};

// Can be built from a trigger row but is no BaseEventAction, so it passes the class lookup and
// fails on the kind of object it is.
class NotAnAction : public ClassFactory::Object {
  public:
    explicit NotAnAction(const GMTriggerInfo&) {}
};

// A trigger-table line with the columns the check reads and the others filled in.
std::string TriggerLine(int id, const std::string& condition, int conditionSwitch,
                        const std::string& action) {
    // No line break is added, so callers can put LF, CRLF or CR after each row.
    return "\t" + std::to_string(id) + "\t\t" + condition + "\t" + std::to_string(conditionSwitch) + "\t" +
           action + "\t0\t1\t0\t1\t0\t0\tdescription";
}

TEST(TablesCliTest, CheckOfATriggerTableMakesEveryActionAndParsesEveryCondition) {
    // The check looks these names up, so they are registered before the first run. Rows leave out
    // the prefix: CheckedAction is found as Zorvek.CheckedAction.
    ClassFactory::Register<CheckedAction, GMTriggerInfo>("Zorvek.CheckedAction");
    ClassFactory::Register<NotAnAction, GMTriggerInfo>("Zorvek.NotAnAction");
    const test::TempDir dir;

    // Row 2 shows what may be blank: an empty action is accepted, and so is an empty condition
    // while its switch is 0.
    const std::string good =
        dir.Write("TriggerInfo.txt", "#\tId\n" + TriggerLine(1, "isHero && count > 1", 1, "CheckedAction") +
                                         "\n" + TriggerLine(2, "", 0, "") + "\n")
            .string();
    const Outcome checked = RunTool({"check", good});
    EXPECT_EQ(checked.exit, TablesCli::kExitOk) << checked.err;
    EXPECT_EQ(checked.out, good + ": 2 rows\n");

    const std::string bad =
        dir.Write("bad/TriggerInfo.txt", "#\tId\r\n#\tint\r\n" + TriggerLine(1, "", 0, "Missing") + "\r\n" +
                                             TriggerLine(2, "", 0, "NotAnAction") + "\r\n" +
                                             TriggerLine(3, "a > 1", 1, "CheckedAction") + "\r\n\r\n" +
                                             TriggerLine(4, "a >", 1, "") + "\n" + TriggerLine(5, "", 1, "") +
                                             "\r" + TriggerLine(6, "(a", 0, "Missing") + "\n" +
                                             TriggerLine(7, "a >", 1, ""))
            .string();
    // One row can give two problems, action first and condition second, as row 6 does. Its switch
    // is 0, yet its condition is parsed: the switch lets off only an empty condition. Row 3 is
    // valid and has no entry.
    const std::vector<std::pair<int, std::string>> problems = {
        {1, "Trigger 1: action 'Missing' names no class made from a trigger row."},
        {2, "Trigger 2: action 'NotAnAction' names a class that is not an action."},
        {4, "Trigger 4: condition 'a >' does not parse: Unexpected end of expression found at position 3."},
        {5, "Trigger 5: condition '' does not parse: Expression is empty!"},
        {6, "Trigger 6: action 'Missing' names no class made from a trigger row."},
        {6, "Trigger 6: condition '(a' does not parse: Missing parenthesis."},
        // A condition met before is reported again, for its own row.
        {7, "Trigger 7: condition 'a >' does not parse: Unexpected end of expression found at position 3."},
    };
    // Text lines: two comments, then rows 1 to 3, an empty line, rows 4 to 7.
    const std::map<int, int> lines = {{1, 3}, {2, 4}, {4, 7}, {5, 8}, {6, 9}, {7, 10}};
    std::string expected;
    for (const auto& [id, problem] : problems)
        expected += bad + ":" + std::to_string(lines.at(id)) + ": " + problem + "\n";
    const Outcome fromText = RunTool({"check", bad});
    EXPECT_EQ(fromText.exit, TablesCli::kExitInvalidTable);
    EXPECT_EQ(fromText.out, "");
    EXPECT_EQ(fromText.err, expected);

    // The binary form has one record per row: the record number stands for the line.
    const std::string bytes = (dir.Path() / "TriggerInfo.bytes").string();
    // Compile accepts this table although check refuses it, because the cells themselves are well
    // formed.
    ASSERT_EQ(RunTool({"compile", bad, bytes}).exit, TablesCli::kExitOk);
    expected.clear();
    // Ids run from 1 to 7 in row order, so each equals its record number.
    for (const auto& [id, problem] : problems)
        expected += bytes + ":" + std::to_string(id) + ": " + problem + "\n";
    EXPECT_EQ(RunTool({"check", bytes}).err, expected);
}

TEST(TablesCliTest, CompileAndDumpTakeTheTypeFromTheOptionWhenGiven) {
    const test::TempDir dir;
    const std::string text = dir.Write("anything.txt", "\t2\t\t\"BGM\"\t0.6\n\t1\t\tBonus\t1").string();
    const std::string bytes = (dir.Path() / "out.bytes").string();
    // The file name gives no known type, so compile fails without the option and must leave no
    // output file behind.
    EXPECT_EQ(RunTool({"compile", text, bytes}).exit, TablesCli::kExitInvalidTable);
    EXPECT_FALSE(std::filesystem::exists(bytes));
    ASSERT_EQ(RunTool({"compile", "--type", "Sound", text, bytes}).exit, TablesCli::kExitOk);

    const std::string expected =
        "[\n  {\"Id\":2,\"AssetName\":\"BGM\",\"Volume\":0.6},\n"
        "  {\"Id\":1,\"AssetName\":\"Bonus\",\"Volume\":1.0}\n]\n";
    const Outcome fromText = RunTool({"dump", text, "--type", "Sound"});
    EXPECT_EQ(fromText.exit, TablesCli::kExitOk) << fromText.err;
    EXPECT_EQ(fromText.out, expected);
    EXPECT_EQ(RunTool({"dump", bytes, "--type", "Sound"}).out, expected);
    EXPECT_EQ(RunTool({"dump", dir.Write("Sound.txt", "#\n").string()}).out, "[]\n");

    const Outcome wrongType = RunTool({"dump", bytes, "--type", "UIFormInfo"});
    EXPECT_EQ(wrongType.exit, TablesCli::kExitInvalidTable);
    EXPECT_TRUE(wrongType.err.starts_with(bytes + ":1: Can not parse data table 'Zorvek.GMUIFormInfo'"))
        << wrongType.err;
}

TEST(TablesCliTest, CompiledIntListKeepsTheCellText) {
    const test::TempDir dir;
    const std::string text = dir.Write("bullets.txt", "\t7\t\t0.5\t1.25\t1\t2\t3\t3|4,5").string();
    const std::string bytes = (dir.Path() / "bullets.bytes").string();
    ASSERT_EQ(RunTool({"compile", "--type", "BulletInfo", text, bytes}).exit, TablesCli::kExitOk);
    std::ifstream file(bytes, std::ios::binary);
    // The extra parentheses keep this from being read as a function declaration.
    const std::string record((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    // The list is stored as its cell text, a length byte of 5 and then five characters, and dump
    // still splits it at both separators. The length byte is a literal of its own because a 3
    // right after it would be read as part of the hex escape.
    EXPECT_TRUE(record.ends_with(std::string("\x05") + "3|4,5")) << record;
    EXPECT_NE(RunTool({"dump", bytes, "--type", "BulletInfo"}).out.find("\"ActionIds\":[3,4,5]"),
              std::string::npos);
}

TEST(TablesCliTest, EveryShippedTableChecksAndDumpsTheSameFromTextAndCompiledBinary) {
    const test::TempDir dir;
    for (const std::string_view name : DataTableNameList::DataTableNames) {
        SCOPED_TRACE(name);
        const std::string text = (kShippedTables / (std::string(name) + ".txt")).string();
        const std::string bytes = (dir.Path() / (std::string(name) + ".bytes")).string();
        const Outcome check = RunTool({"check", text});
        ASSERT_EQ(check.exit, TablesCli::kExitOk) << check.err;
        ASSERT_EQ(RunTool({"compile", text, bytes}).exit, TablesCli::kExitOk);
        const Outcome fromText = RunTool({"dump", text});
        const Outcome fromBytes = RunTool({"dump", bytes});
        ASSERT_EQ(fromBytes.exit, TablesCli::kExitOk) << fromBytes.err;
        // Two empty dumps would also be equal, so rows are required before the comparison below.
        EXPECT_NE(fromText.out, "[]\n");
        EXPECT_EQ(fromText.out, fromBytes.out);
    }
}

}  // namespace
}  // namespace zorvek
