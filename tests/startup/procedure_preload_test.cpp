/*
 * Runs the start-up against different asset folders and checks when preloading lets the game go on
 * to ProcedureMain. Tables are awaited and a broken one holds the game back; atlases and forms
 * that fail are logged and count as done; entities are not awaited at all. Outcomes are read from
 * the loaded flags, the captured log and the frame in which a procedure was entered. Options and
 * preload lists must be set before Start(), and tests with several runs drop the app between them.
 */
#include "startup/procedure_preload.h"

#include <gtest/gtest.h>

#include <any>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "data/tables/asset_utility.h"
#include "data/tables/data_table_name_list.h"
#include "data/tables/gm_entity_info.h"
#include "data/tables/gm_ui_form_info.h"
#include "engine/asset_loader.h"
#include "engine/components/text.h"
#include "engine/node.h"
#include "engine/time.h"
#include "framework/data_table/data_table_component.h"
#include "framework/event/event_component.h"
#include "framework/framework_events.h"
#include "framework/procedure/procedure_component.h"
#include "startup/data_table_error_screen.h"
#include "startup/game_app_fixture.h"
#include "startup/game_entry.h"

namespace zorvek {
namespace {

class ProcedurePreloadTest : public test::GameAppFixture {
  protected:
    // Runs with the shipped tables copied to a folder of their own, "Sound" broken in both forms.
    void UseTablesWithBrokenSound() {
        CopyShippedTables(m_Assets.Path());
        const std::filesystem::path tables = m_Assets.Path() / "GameMain/GMResources/DataTables";
        // Append mode keeps the shipped rows and adds a bad one. The stream is a temporary, so the
        // file is flushed and closed at the end of the statement, before anything reads it.
        std::ofstream(tables / "Txt/Sound.txt", std::ios::app) << "\n\t7\tbroken\n";
        // One stray byte after the valid content is enough to spoil the binary form.
        std::ofstream(tables / "Bytes/Sound.bytes", std::ios::app) << "\x10";
        m_Options.mAssetsDir = m_Assets.Path().string();
    }
    // The folder is left empty, so no table loads by itself and the test alone decides when one is
    // reported.
    void UseNoTables() { m_Options.mAssetsDir = m_Assets.Path().string(); }

    // Looked up anew on each call because the procedure belongs to the app, which some tests
    // replace.
    ProcedurePreload& Preload() { return *GameEntry::Procedure()->GetProcedure<ProcedurePreload>(); }

    // The user data tells the preload procedure whose request was answered. Fire() queues the
    // event; it is delivered in the next frame, not during this call.
    void FireTableLoaded(std::string_view table, std::any userData) {
        auto e = std::make_unique<framework::LoadDataTableSuccessEventArgs>();
        e->DataTableName = table;
        e->UserData = std::move(userData);
        GameEntry::Event()->Fire(nullptr, std::move(e));
    }

    std::string CurrentProcedure() const { return EnteredProcedures().back(); }

    test::TempDir m_Assets;
};

TEST_F(ProcedurePreloadTest, BrokenTableStopsAHeadlessRunWithStatusThree) {
    // Load type 0 reads the text form and 3 the binary form; both copies of the table are broken,
    // so one folder serves both passes.
    for (const int loadType : {0, 3}) {
        SCOPED_TRACE(loadType);
        m_Options.mLoadType = loadType;
        UseTablesWithBrokenSound();
        ::testing::internal::CaptureStderr();
        Start();
        RunFrames(10);
        const std::string stderrText = ::testing::internal::GetCapturedStderr();

        // The status alone would not prove that the loop was told to end, so the quit request is
        // checked as well.
        EXPECT_EQ(m_App->ExitCode(), 3);
        EXPECT_TRUE(m_Loop.QuitRequested());
        EXPECT_EQ(CurrentProcedure(), "ProcedurePreload");
        const std::string asset = loadType == 0 ? "Assets/GameMain/GMResources/DataTables/Txt/Sound.txt"
                                                : "Assets/GameMain/GMResources/DataTables/Bytes/Sound.bytes";
        EXPECT_EQ(m_Log.CountContaining("error:Can not load data table 'Sound' from '" + asset +
                                        "' with error message '"),
                  1u)
            << ::testing::PrintToString(m_Log.lines);
        EXPECT_NE(stderrText.find("Can not load data table 'Sound'"), std::string::npos) << stderrText;
        // The other tables are in; only the broken one holds the procedure.
        EXPECT_EQ(m_Log.CountContaining("' OK."), DataTableNameList::DataTableNames.size() - 1)
            << ::testing::PrintToString(m_Log.lines);
        // This flag stays false, and that is what keeps the run in ProcedurePreload.
        EXPECT_FALSE(Preload().LoadedFlags().at("DataTable.Sound"));
        // Dropped before the log and trace are cleared, so lines from its shutdown cannot be
        // counted in the next pass.
        m_App.reset();
        m_Log.lines.clear();
        m_Trace.clear();
    }
}

TEST_F(ProcedurePreloadTest, BrokenTableInAWindowIsShownOverEverything) {
    // With a window a table failure is shown to the player; the app neither asks to quit nor sets
    // a failing exit code.
    m_Options.mHeadless = false;
    UseTablesWithBrokenSound();
    Start();
    RunFrames(10);
    EXPECT_EQ(m_App->ExitCode(), 0);
    EXPECT_FALSE(m_Loop.QuitRequested());
    EXPECT_EQ(CurrentProcedure(), "ProcedurePreload");
    const engine::Node* screen = m_Scene->FindChild(DataTableErrorScreen::kNodeName);
    ASSERT_NE(screen, nullptr);
    // Being the last child of the scene puts the error screen above its siblings.
    EXPECT_EQ(screen->GetSiblingIndex(), static_cast<int>(m_Scene->GetChildCount()) - 1);
    const auto* text = screen->Find("Message")->GetComponent<engine::Text>();
    ASSERT_NE(text, nullptr);
    EXPECT_NE(text->GetText().find("Sound"), std::string::npos) << text->GetText();
}

TEST_F(ProcedurePreloadTest, WaitsForEveryTableOfItsOwnInAnyOrder) {
    // A headless run would end on the missing tables, as the test with the broken table shows;
    // with a window it keeps waiting.
    m_Options.mHeadless = false;
    UseNoTables();
    Start();
    RunFrames(6);
    ASSERT_EQ(CurrentProcedure(), "ProcedurePreload");
    // Exactly the ten tables are awaited when the preload lists are empty.
    ASSERT_EQ(Preload().LoadedFlags().size(), DataTableNameList::DataTableNames.size());
    for (const auto& [key, loaded] : Preload().LoadedFlags()) {
        // rfind with start position 0 can only match at the beginning, so this is a prefix test.
        EXPECT_EQ(key.rfind("DataTable.", 0), 0u) << key;
        EXPECT_FALSE(loaded) << key;
    }

    // Successes meant for another requester change nothing.
    int stranger = 0;
    // These events carry the address of a local int instead of the procedure, which marks them as
    // answers to somebody else.
    for (std::string_view table : DataTableNameList::DataTableNames)
        FireTableLoaded(table, std::any(&stranger));
    RunFrames(2);
    EXPECT_EQ(CurrentProcedure(), "ProcedurePreload");

    ProcedurePreload* self = &Preload();
    const auto& names = DataTableNameList::DataTableNames;
    // Goes from the last name down to index 1 and leaves names[0] out, so exactly one table is
    // still missing. Stopping at 1 also keeps the unsigned index from wrapping below zero.
    for (std::size_t i = names.size() - 1; i > 0; --i) FireTableLoaded(names[i], std::any(self));
    RunFrames(2);
    EXPECT_EQ(CurrentProcedure(), "ProcedurePreload");
    FireTableLoaded(names[0], std::any(self));
    // The event just fired arrives one frame later. Main must be entered in that same frame, with
    // no extra frame spent after the last table.
    const std::uint64_t lastDelivered = engine::Time::FrameCount() + 1;
    RunFrames(1);
    EXPECT_EQ(CurrentProcedure(), "ProcedureMain");
    EXPECT_EQ(FrameEntered("ProcedureMain"), lastDelivered);
}

TEST_F(ProcedurePreloadTest, FailedPreloadsAreLoggedAndDoNotBlock) {
    CopyShippedTables(m_Assets.Path());
    // An atlas is its sprite list, a text beside its texture.
    const std::filesystem::path atlases = m_Assets.Path() / "GameMain/GMResources/UI/Atlas";
    std::filesystem::create_directories(atlases);
    // The list names Icons.png, which this test does not write: the atlas counts as loaded from
    // its list alone.
    std::ofstream(atlases / "Icons.spriteatlas")
        << R"({"texture": "Assets/GameMain/GMResources/UI/Atlas/Icons.png", "sprites": []})";
    m_Options.mAssetsDir = m_Assets.Path().string();
    // One name without a file and one with, so a failure and a success are seen in the same run.
    PreloadingData::PreloadingAtlas = {"Missing", "Icons"};
    PreloadingData::PreloadingUIForms = {"MissingForm"};
    Start();
    RunFrames(10);
    EXPECT_EQ(CurrentProcedure(), "ProcedureMain");
    EXPECT_EQ(m_Log.CountContaining("error:Can not load atlas 'Missing' from '"), 1u)
        << ::testing::PrintToString(m_Log.lines);
    EXPECT_EQ(m_Log.CountContaining("error:Can not load atlas 'Icons'"), 0u)
        << ::testing::PrintToString(m_Log.lines);
    EXPECT_EQ(m_Log.CountContaining("error:Can not preload UI form from '"), 1u);
    // A flag says that a preload has reported back, not that it succeeded; the failed atlas and
    // form are set too, which is why they do not block.
    EXPECT_TRUE(Preload().LoadedFlags().at("Atlas.Missing"));
    EXPECT_TRUE(Preload().LoadedFlags().at("Atlas.Icons"));
    EXPECT_TRUE(Preload().LoadedFlags().at("MissingForm"));
}

// Every form and entity the tables name is parsed, its pictures decoded, while loading: showing
// one later reads no file.
TEST_F(ProcedurePreloadTest, TheTemplatesOfEveryFormAndEntityAreReadyBeforePlay) {
    Start();
    RunFrames(10);
    ASSERT_EQ(CurrentProcedure(), "ProcedureMain");
    const engine::AssetLoader& assets = m_App->Assets();
    const auto* entities = GameEntry::DataTable()->GetDataTable<GMEntityInfo>();
    const auto* forms = GameEntry::DataTable()->GetDataTable<GMUIFormInfo>();
    // Asserted before the loops because both pointers are dereferenced there.
    ASSERT_TRUE(entities != nullptr && forms != nullptr);
    for (const GMEntityInfo* row : entities->GetAllDataRows()) {
        EXPECT_TRUE(assets.HasCachedTemplate(AssetUtility::GetEntityAsset(row->AssetName))) << row->AssetName;
    }
    for (const GMUIFormInfo* row : forms->GetAllDataRows()) {
        EXPECT_TRUE(assets.HasCachedTemplate(AssetUtility::GetUIFormAsset(row->AssetName))) << row->AssetName;
    }
    // Cached templates alone would not show that pictures were read, so the decode count is
    // checked too.
    EXPECT_GT(assets.GetDecodeCount(), 0u);
    // Nothing is awaited for them: the flags are the tables' alone.
    EXPECT_EQ(Preload().LoadedFlags().size(), DataTableNameList::DataTableNames.size());
}

TEST_F(ProcedurePreloadTest, AnEntityThatHasNotReportedBackDoesNotHoldUpMain) {
    Start();
    RunFrames(10);
    // The frame in which Main is entered by a plain run; the cases below are measured against it.
    const auto baseline = FrameEntered("ProcedureMain");
    ASSERT_TRUE(baseline.has_value());
    m_App.reset();
    m_Trace.clear();

    struct Case {
        const char* what;
        std::vector<std::string> entities;
        std::vector<std::string> forms;
        std::uint64_t delay;  // frames after the baseline
    };
    // A missing entity costs no frame. A missing form costs one: if the plain run needs n frames,
    // this one needs n + 1.
    const Case cases[] = {
        {"entity", {"Ghost"}, {}, 0},
        // A form preload is awaited: its flag is set when it reports back, a frame later.
        {"form", {}, {"Ghost"}, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Both lists are assigned in each pass, so the entity of the first case does not carry
        // over into the second.
        PreloadingData::PreloadingEntitys = c.entities;
        PreloadingData::PreloadingUIForms = c.forms;
        // Frames already run for the earlier starts must not count, so the number at the start of
        // this run is subtracted.
        const std::uint64_t startFrame = engine::Time::FrameCount();
        Start();
        RunFrames(10);
        ASSERT_TRUE(FrameEntered("ProcedureMain").has_value());
        EXPECT_EQ(*FrameEntered("ProcedureMain") - startFrame, *baseline + c.delay);
        m_App.reset();
        m_Trace.clear();
    }
    // The log is not cleared between the cases, so this covers both: the entity's failure is still
    // reported, once, although nothing waited for it.
    EXPECT_EQ(m_Log.CountContaining("error:Can not preload entity from '"), 1u);
}

}  // namespace
}  // namespace zorvek
