/*
 * Runs data table loads from file to finished table, with results reported as events. A load is
 * only queued by LoadDataTable; Frame then lets the asset loader deliver the content and the event
 * bus deliver the outcome, which the fixture's handlers copy into two lists. Time comes from a
 * manual clock and files from a temporary folder, so durations and content are under each test's
 * control. The last test uses the project's own assets and the game's naming rule instead.
 */
#include "framework/data_table/data_table_component.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "data/tables/binary_row_writer.h"
#include "data/tables/data_row_registry.h"
#include "data/tables/data_table_extension.h"
#include "data/tables/gm_sound.h"
#include "engine/asset_loader.h"
#include "engine/manual_clock.h"
#include "engine/time.h"
#include "framework/event/event_component.h"
#include "framework/event/event_handler.h"
#include "framework/framework_events.h"
#include "support/log_capture.h"
#include "support/temp_dir.h"

namespace {

using zorvek::test::LogCapture;

using framework::DataTableLoadType;
using framework::LoadDataTableFailureEventArgs;
using framework::LoadDataTableSuccessEventArgs;
using zorvek::GMSound;

// Dereferences the registry's answer unchecked, so the row class must be registered under exactly
// this name.
const framework::DataRowType& SoundType() {
    return *zorvek::DataRowRegistry::Find("Zorvek.GMSound");
}

// Owns a whole loading chain. The data table component is built from the loader and the bus, so it
// must stay declared after both.
class DataTableComponentTest : public ::testing::Test {
  protected:
    DataTableComponentTest() {
        // The engine time reads this clock until the destructor takes it away again, before the
        // clock member itself is destroyed.
        engine::Time::Reset(&clock);
        assets.SetSearchRoots({dir.Path()});
        events.Subscribe(LoadDataTableSuccessEventArgs::EventId,
                         framework::EventHandler(this, &DataTableComponentTest::OnSuccess));
        events.Subscribe(LoadDataTableFailureEventArgs::EventId,
                         framework::EventHandler(this, &DataTableComponentTest::OnFailure));
    }
    ~DataTableComponentTest() override { engine::Time::Reset(nullptr); }

    void Write(const std::string& assetPath, const std::string& content) const {
        // Asset paths start with "Assets/", while the search root is the temporary folder itself.
        // Cutting those 7 characters turns "Assets/Tables/Sound.txt" into "Tables/Sound.txt" below
        // that folder.
        const auto file = dir.Path() / assetPath.substr(std::string("Assets/").size());
        std::filesystem::create_directories(file.parent_path());
        std::ofstream(file, std::ios::binary) << content;
    }
    void Load(const std::string& assetPath, DataTableLoadType loadType = DataTableLoadType::Text,
              const std::string& name = {}) {
        // The table name repeats the asset naming rule: no name gives "Sound", and "Second" gives
        // "Sound_Second". The 100 is the load priority and the string is the user data that must
        // come back in the event.
        dataTables.LoadDataTable(SoundType(), name.empty() ? "Sound" : "Sound_" + name, name, assetPath,
                                 loadType, 100, std::string("requester"));
    }
    // One frame of the engine's assets, then one of the bus.
    void Frame() {
        // The order matters: the loader's update fires the result into the bus, and the bus update
        // hands it out in the same frame.
        assets.Update();
        events.Update();
    }

    void OnSuccess(const void* sender, const framework::GameEventArgs& e) {
        EXPECT_EQ(sender, &dataTables);
        // Stores a copy, as the handler only gets a reference to the record.
        successes.push_back(static_cast<const LoadDataTableSuccessEventArgs&>(e));
    }
    void OnFailure(const void* sender, const framework::GameEventArgs& e) {
        EXPECT_EQ(sender, &dataTables);
        failures.push_back(static_cast<const LoadDataTableFailureEventArgs&>(e));
    }

    engine::ManualClock clock;
    zorvek::test::TempDir dir;
    engine::AssetLoader assets;
    framework::EventComponent events;
    framework::DataTableComponent dataTables{assets, events};
    std::vector<LoadDataTableSuccessEventArgs> successes;
    std::vector<LoadDataTableFailureEventArgs> failures;
};

TEST_F(DataTableComponentTest, ALoadedTableIsReportedWithItsNamesDurationAndUserData) {
    // The line starting with # is skipped. In the others the id stands in the second cell, the
    // asset name in the fourth and the volume in the fifth, so the leading and doubled tabs are
    // part of the format.
    Write("Assets/Tables/Sound.txt", "#\theader\n\t5\t\tBGM\t0.6\n\t1\t\tButton\t1");
    Load("Assets/Tables/Sound.txt");
    EXPECT_EQ(dataTables.LoadingCount(), 1);
    // Time passes between request and delivery, which makes the reported duration 0.25 s.
    clock.Advance(0.25);
    Frame();

    ASSERT_TRUE(failures.empty()) << failures[0].ErrorMessage;
    ASSERT_EQ(successes.size(), 1u);
    const auto& e = successes[0];
    EXPECT_EQ(e.DataRowTypeName, "Zorvek.GMSound");
    EXPECT_EQ(e.DataTableName, "Sound");
    EXPECT_EQ(e.DataTableAssetName, "Assets/Tables/Sound.txt");
    EXPECT_NEAR(e.Duration, 0.25f, 1e-4);
    EXPECT_EQ(std::any_cast<std::string>(e.UserData), "requester");
    EXPECT_EQ(dataTables.LoadingCount(), 0);

    const auto* table = dataTables.GetDataTable<GMSound>();
    ASSERT_NE(table, nullptr);
    ASSERT_EQ(table->Count(), 2);
    EXPECT_EQ(table->GetDataRow(5)->AssetName, "BGM");
    // Rows keep the order of the file, not of their ids: 5 comes first, so index 1 holds id 1.
    EXPECT_EQ(table->GetAllDataRows()[1]->Id(), 1);
}

TEST_F(DataTableComponentTest, TheBinaryFormIsReadAsBytes) {
    std::string records;
    std::string row;
    zorvek::BinaryRowWriter writer(row);
    writer.WriteInt32(3);
    writer.WriteString("Praise");
    writer.WriteFloat(0.5f);
    // Each binary record is preceded by its size in bytes, so the row is built in its own string
    // first and its length written ahead of it.
    zorvek::BinaryRowWriter(records).WriteInt32(static_cast<std::int32_t>(row.size()));
    records += row;
    Write("Assets/Tables/Sound.bytes", records);
    Load("Assets/Tables/Sound.bytes", DataTableLoadType::Bytes, "Second");
    Frame();

    ASSERT_EQ(successes.size(), 1u);
    EXPECT_EQ(successes[0].DataTableName, "Sound_Second");
    // A named table is kept apart from the unnamed one of the same row type.
    EXPECT_FALSE(dataTables.HasDataTable<GMSound>());
    const auto* table = dataTables.GetDataTable<GMSound>("Second");
    ASSERT_NE(table, nullptr);
    EXPECT_FLOAT_EQ(table->GetDataRow(3)->Volume, 0.5f);
}

TEST_F(DataTableComponentTest, FailuresCarryTheBuilderOrLoaderMessage) {
    struct Case {
        const char* name;
        std::optional<std::string> content;  // none: no file
        std::string messagePart;
    };
    // The three cases fail at different stages: no file to load, a second row with id 1, and a
    // volume cell that is not a number.
    const Case cases[] = {
        {"missing file", std::nullopt, "not found"},
        {"repeated id", "\t1\t\tA\t1\n\t1\t\tB\t1", "Already exist '1' in data table 'Zorvek.GMSound'."},
        {"bad cell", "\t1\t\tA\tloud", "Zorvek.GMSound"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The list gathers over all cases, so it must be emptied for the count of 1 to hold.
        failures.clear();
        const std::string path = std::string("Assets/Tables/") + c.name + ".txt";
        if (c.content) Write(path, *c.content);
        Load(path);
        Frame();
        ASSERT_EQ(failures.size(), 1u);
        EXPECT_TRUE(successes.empty());
        EXPECT_EQ(failures[0].DataTableName, "Sound");
        EXPECT_EQ(failures[0].DataTableAssetName, path);
        EXPECT_EQ(std::any_cast<std::string>(failures[0].UserData), "requester");
        EXPECT_NE(failures[0].ErrorMessage.find(c.messagePart), std::string::npos)
            << failures[0].ErrorMessage;
        // A table that failed halfway is not kept, which also leaves the name free for the next
        // case.
        EXPECT_EQ(dataTables.Count(), 0);
    }

    failures.clear();
    Write("Assets/Tables/Sound.txt", "\t1\t\tA\t1");
    Load("Assets/Tables/Sound.txt");
    // Both requests are accepted because no table exists yet. The clash shows up only when the
    // second content arrives, giving one success and one failure.
    Load("Assets/Tables/Sound.txt");
    Frame();
    EXPECT_EQ(successes.size(), 1u);
    ASSERT_EQ(failures.size(), 1u);
    EXPECT_EQ(failures[0].ErrorMessage, "Already exist data table 'Zorvek.GMSound'.");
}

TEST_F(DataTableComponentTest, AModuleGoneBeforeItsAssetArrivesIsLeftAlone) {
    Write("Assets/Tables/Sound.txt", "\t1\t\tA\t1");
    {
        // The component dies at the end of this block with its load still queued in the loader.
        // The later frame must then neither reach the dead object nor fire an event.
        framework::DataTableComponent early(assets, events);
        early.LoadDataTable(SoundType(), "Sound", {}, "Assets/Tables/Sound.txt", DataTableLoadType::Text, 0);
    }
    Frame();
    EXPECT_TRUE(successes.empty());
    EXPECT_TRUE(failures.empty());
}

// The game's entry point: the naming rule picks the row type and the asset, at the data-table priority.
TEST_F(DataTableComponentTest, TheGameLoadsItsShippedTableByName) {
    assets.SetSearchRoots({std::filesystem::path(ZORVEK_TEST_SOURCE_DIR) / "assets"});
    // Asked for first but with priority 0, and marked with user data 1, so the order of the
    // successes tells priority apart from request order.
    dataTables.LoadDataTable(SoundType(), "Sound_Early", "Early",
                             "Assets/GameMain/GMResources/DataTables/Txt/Sound.txt", DataTableLoadType::Text,
                             0, 1);
    zorvek::DataTableExtension::LoadDataTable(dataTables, "Sound", zorvek::GMLoadType::Text, 2);
    Frame();
    ASSERT_EQ(successes.size(), 2u);
    EXPECT_EQ(std::any_cast<int>(successes[0].UserData), 2);  // priority 100 goes first
    EXPECT_EQ(successes[0].DataTableAssetName, "Assets/GameMain/GMResources/DataTables/Txt/Sound.txt");
    ASSERT_NE(dataTables.GetDataTable<GMSound>(), nullptr);
    EXPECT_NE(dataTables.GetDataTable<GMSound>()->GetDataRow(1), nullptr);

    LogCapture log;
    // One underscore separates a table name from its row type, so a name with two is refused.
    // "Nothing" is well formed, but no row type "Zorvek.GMNothing" is registered. Neither call
    // starts a load.
    zorvek::DataTableExtension::LoadDataTable(dataTables, "Sound_A_B", zorvek::GMLoadType::Text, 3);
    zorvek::DataTableExtension::LoadDataTable(dataTables, "Nothing", zorvek::GMLoadType::Text, 3);
    EXPECT_EQ(dataTables.LoadingCount(), 0);
    EXPECT_EQ(log.lines, (std::vector<std::string>{"warning:Data table name is invalid.",
                                                   "warning:Can not get data row type with class name "
                                                   "'Zorvek.GMNothing'."}));
}

}  // namespace
