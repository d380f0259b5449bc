/*
 * Runs the whole game frame by frame and checks what start-up, settings and quitting leave behind.
 * The tests follow one order: set m_Options, call Build, hook into the modules that now exist,
 * call Start, then step frames so that the procedures can change. Results are read from the
 * fixture's trace and captured log, from the GameEntry accessors, and from a BusRecorder listening
 * on the event bus. The last test needs no game and checks only how the command line is parsed.
 */
#include "startup/game_app.h"

#include <gtest/gtest.h>

#include <regex>
#include <string>
#include <vector>

#include "data/store/gm_dictionary_data.h"
#include "data/tables/data_table_name_list.h"
#include "engine/components/canvas_scaler.h"
#include "events/constant_notification.h"
#include "events/gm_event_args.h"
#include "events/gm_notification.h"
#include "framework/base/base_component.h"
#include "framework/entity/entity_component.h"
#include "framework/event/event_component.h"
#include "framework/framework_events.h"
#include "framework/procedure/procedure_component.h"
#include "framework/sound/sound_component.h"
#include "framework/ui/ui_component.h"
#include "framework/ui/ui_group.h"
#include "startup/config_component.h"
#include "startup/game_app_fixture.h"
#include "startup/game_entry.h"
#include "startup/procedure_main.h"

namespace zorvek {
namespace {

using test::GameAppFixture;

// Collects what the bus delivers to it.
struct BusRecorder {
    void OnLoading(const void* /*sender*/, const framework::GameEventArgs& e) {
        // The cast is unchecked and holds because this handler is registered only for the loading
        // notification.
        const auto& args = static_cast<const GMEventArgs&>(e);
        loading.push_back(args.EventType);
        // Notes the state at the moment of delivery, since looking after the run could not show
        // whether the event came too early; the cast gives null for a different procedure.
        mainWasCurrent.push_back(dynamic_cast<ProcedureMain*>(GameEntry::Procedure()->CurrentProcedure()) !=
                                 nullptr);
    }
    void OnTableLoaded(const void* /*sender*/, const framework::GameEventArgs& e) {
        tableAssets.push_back(
            static_cast<const framework::LoadDataTableSuccessEventArgs&>(e).DataTableAssetName);
    }

    // Both lists grow by one entry for each loading event, so equal indexes belong together.
    std::vector<std::string> loading;
    std::vector<bool> mainWasCurrent;
    std::vector<std::string> tableAssets;
};

using GameAppTest = GameAppFixture;

TEST_F(GameAppTest, StartUpRunsTheProceduresInOrderAndTellsTheLoadingScreen) {
    Build();
    // Registered between Build and Start, so that no event of the start-up is missed.
    BusRecorder recorder;
    GMNotification::AddNotification(Constant::Notification::EventId_Loading,
                                    framework::EventHandler(&recorder, &BusRecorder::OnLoading));
    Start();
    // More frames than the procedure changes take, leaving room for the loading event to be
    // delivered afterwards.
    RunFrames(10);

    EXPECT_EQ(EnteredProcedures(),
              (std::vector<std::string>{"ProcedureLaunch", "ProcedureSplash", "ProcedureCheckVersion",
                                        "ProcedurePreload", "ProcedureMain"}));
    // Launch and splash leave in their first update each.
    EXPECT_EQ(FrameEntered("ProcedureLaunch"), 0u);
    // Start enters the launch procedure before a frame has run, hence frame 0; each change then
    // costs one frame, so splash is entered in 1 and the version check in 2.
    EXPECT_EQ(FrameEntered("ProcedureSplash"), 1u);
    EXPECT_EQ(FrameEntered("ProcedureCheckVersion"), 2u);
    for (const char* line : {"info:Init language settings complete, current language is 'English'.",
                             "info:Init current variant complete.", "info:Init quality settings complete.",
                             "info:Init sound settings complete.", "info:Init resources complete.",
                             "info:PreloadResources1", "info:PreloadResources2"}) {
        EXPECT_TRUE(m_Log.Has(line)) << line;
    }
    for (std::string_view table : DataTableNameList::DataTableNames) {
        EXPECT_TRUE(m_Log.Has("info:Load data table '" + std::string(table) + "' OK.")) << table;
    }
    // The loading screen's login meets the fixture's closed port; nothing else may fail.
    EXPECT_EQ(m_Log.CountContaining("error:"), m_Log.CountContaining("Couldn't connect to server"))
        << ::testing::PrintToString(m_Log.lines);
    // Pushed once, after the change to the main procedure, and delivered on a later update.
    EXPECT_EQ(recorder.loading, std::vector<std::string>{"ContinueLoading"});
    // One entry, and true: the event arrived when the main procedure was already current.
    EXPECT_EQ(recorder.mainWasCurrent, std::vector<bool>{true});
    EXPECT_EQ(m_App->ExitCode(), 0);
}

TEST_F(GameAppTest, TablesComeFromTheFormTheLoadTypeNames) {
    struct Case {
        std::optional<int> loadType;  // --load-type; none keeps the configured 3
        const char* folder;
        const char* extension;
    };
    // Of the load types tried, only 0 selects the text tables; 1, 3 and no option at all read the
    // binary ones.
    const Case cases[] = {{std::nullopt, "Bytes/", ".bytes"},
                          {0, "Txt/", ".txt"},
                          {1, "Bytes/", ".bytes"},
                          {3, "Bytes/", ".bytes"}};
    for (const Case& c : cases) {
        // -1 stands for "no option given" in the failure message.
        SCOPED_TRACE(c.loadType.value_or(-1));
        // The trace belongs to the fixture and grows across the cases; without clearing it,
        // FrameEntered would find the main procedure of an earlier case.
        m_Trace.clear();
        m_Options.mLoadType = c.loadType;
        Build();
        BusRecorder recorder;
        // Each Build makes a new game, so the recorder has to subscribe again in every case.
        GameEntry::Event()->Subscribe(framework::LoadDataTableSuccessEventArgs::EventId,
                                      framework::EventHandler(&recorder, &BusRecorder::OnTableLoaded));
        Start();
        RunFrames(8);
        EXPECT_EQ(FrameEntered("ProcedureMain").has_value(), true);
        // ASSERT, because the loop below uses one index for both lists and would run past the name
        // list if more tables had been reported.
        ASSERT_EQ(recorder.tableAssets.size(), DataTableNameList::DataTableNames.size());
        for (std::size_t i = 0; i < recorder.tableAssets.size(); ++i) {
            // Compared by position, so the tables must also finish loading in the order of the
            // name list. For load type 0 a table's path ends in "Txt/", its name and ".txt".
            EXPECT_EQ(recorder.tableAssets[i],
                      "Assets/GameMain/GMResources/DataTables/" + std::string(c.folder) +
                          std::string(DataTableNameList::DataTableNames[i]) + c.extension);
        }
        // Destroyed here so that the game goes before the recorder its bus points to. It also
        // keeps two games from overlapping: Build constructs the new game before the assignment
        // would delete the old one.
        m_App.reset();
    }
}

TEST_F(GameAppTest, DevelopmentResourceModeSkipsTheVersionCheckAndTheVariant) {
    Build();
    // The module exists only after Build, and the mode has to be set before Start for the
    // procedures to see it.
    GameEntry::Base()->SetEditorResourceMode(true);
    Start();
    RunFrames(8);
    EXPECT_EQ(EnteredProcedures(), (std::vector<std::string>{"ProcedureLaunch", "ProcedureSplash",
                                                             "ProcedurePreload", "ProcedureMain"}));
    // The checks for absence matter here: the list of procedures alone would not show that the
    // variant was skipped as well.
    EXPECT_FALSE(m_Log.Has("info:Init resources complete."));
    EXPECT_FALSE(m_Log.Has("info:Init current variant complete."));
    // Without a language of its own the mode still resolves the language setting.
    EXPECT_EQ(m_Log.CountContaining("Init language settings complete"), 1u);
}

TEST_F(GameAppTest, GameEntryReachesEveryModuleAndTheStartScene) {
    Build();
    // The modules have unrelated types, so they are held as plain addresses; a failure names the
    // position in this array.
    const void* modules[] = {
        GameEntry::Base(),         GameEntry::DataNode(),   GameEntry::DataTable(),  GameEntry::Debugger(),
        GameEntry::Download(),     GameEntry::Entity(),     GameEntry::Event(),      GameEntry::Fsm(),
        GameEntry::Localization(), GameEntry::Network(),    GameEntry::ObjectPool(), GameEntry::Procedure(),
        GameEntry::Resource(),     GameEntry::Scene(),      GameEntry::Setting(),    GameEntry::Sound(),
        GameEntry::UI(),           GameEntry::WebRequest(), GameEntry::Config()};
    for (std::size_t i = 0; i < std::size(modules); ++i) EXPECT_NE(modules[i], nullptr) << "module " << i;

    // These use ASSERT because the lines after them dereference the pointers.
    ASSERT_NE(m_App->StartScene(), nullptr);
    ASSERT_NE(GameEntry::UICamera(), nullptr);
    EXPECT_EQ(GameEntry::UICamera()->GetPath(), "Scene/Start/UI/UICamera");
    ASSERT_NE(GameEntry::CanvasScaler(), nullptr);
    EXPECT_EQ(GameEntry::CanvasScaler()->GetNode().GetPath(), "Scene/Start/UI/UI Form Instances");
    // The original value must be the one the scaler starts with, as nothing has changed the scaler
    // yet.
    EXPECT_EQ(GameEntry::OriginalMatchWidthOrHeight(), GameEntry::CanvasScaler()->GetMatchWidthOrHeight());

    EXPECT_EQ(m_Loop.TargetFrameRate(), 60);
    EXPECT_FALSE(GameEntry::Base()->MultiTouchEnabled());

    framework::UIComponent& ui = *GameEntry::UI();
    const std::pair<const char*, int> uiGroups[] = {{"Main", 0}, {"Second", 1}, {"Third", 2}, {"Tips", 3}};
    for (const auto& [name, depth] : uiGroups) {
        ASSERT_NE(ui.GetUIGroup(name), nullptr) << name;
        EXPECT_EQ(ui.GetUIGroup(name)->GetDepth(), depth) << name;
    }
    // Addresses are compared: the UI must create its forms under this very node, not under one
    // that merely looks the same.
    EXPECT_EQ(&ui.GetInstanceRoot(), &GameEntry::CanvasScaler()->GetNode());
    for (const char* name : {"Music", "Sound", "UISound"})
        EXPECT_TRUE(GameEntry::Sound()->HasSoundGroup(name));
    for (const char* name : {"UI", "Effect"}) EXPECT_TRUE(GameEntry::Entity()->HasEntityGroup(name));

    m_App->Quit();
    // The game object still exists in the fixture, so it is Quit itself that empties the
    // accessors.
    EXPECT_EQ(GameEntry::Event(), nullptr);
    EXPECT_EQ(GameEntry::UICamera(), nullptr);
}

TEST_F(GameAppTest, AtlasRequestsReachTheRegisteredHandlerOnlyWhileEnabled) {
    Build();
    // The game registers the UI utilities' loader; a recorder takes its place here.
    std::vector<std::string> asked;
    // Set after Build, because Build registers the game's own handler and would replace this one.
    GameEntry::SetAtlasRequestHandler(
        [&asked](const std::string& atlasName, const GameEntry::AtlasLoadedCallback&) {
            asked.push_back(atlasName);
        });
    // A handler is in place, but requests are refused until Start.
    EXPECT_FALSE(GameEntry::RequestAtlas("Before", {}));
    Start();
    EXPECT_TRUE(GameEntry::RequestAtlas("Game", {}));
    m_App->Quit();
    // Refused again after Quit, and the recorder is not called, which the list at the end
    // confirms.
    EXPECT_FALSE(GameEntry::RequestAtlas("After", {}));
    // The handler is static and holds a reference to the local list, so it is removed before that
    // list goes out of scope.
    GameEntry::SetAtlasRequestHandler({});
    EXPECT_EQ(asked, std::vector<std::string>{"Game"});
}

TEST_F(GameAppTest, QuittingStoresTheQuitTimeOnce) {
    Start();
    RunFrames(2);
    m_App->Quit();
    // The time is written during Quit, so it can be read while the fixture's store is still in
    // place.
    const std::string stored = GMDictionaryData::Instance().GetValue("OffLineData", "");
    // The form is date, time and milliseconds, separated by spaces; regex_match has to cover the
    // whole text, so extra characters fail.
    EXPECT_TRUE(std::regex_match(stored, std::regex(R"(\d{4}-\d{2}-\d{2} \d{2}:\d{2}:\d{2} \d{3})")))
        << stored;
    // The length of the trace serves as the measure: neither a second Quit nor the destructor may
    // add a line.
    const std::size_t stores = m_Trace.size();
    m_App->Quit();
    m_App.reset();
    EXPECT_EQ(m_Trace.size(), stores);
}

TEST_F(GameAppTest, CommandLineSettingsOverrideTheConfiguration) {
    // Set before Build, which passes the options on; the values are already in force without
    // Start.
    m_Options.mServerUrl = "http://127.0.0.1:9999/";
    m_Options.mLoadType = 0;
    m_Options.mDataVersion = 4;
    Build();
    const ConfigComponent& config = *GameEntry::Config();
    EXPECT_EQ(config.ServerUrl, "http://127.0.0.1:9999/");
    EXPECT_EQ(config.LoadType, GMLoadType::Text);
    EXPECT_EQ(config.DataVersion, 4);
    // No option was given for the channel, so the configured name stays.
    EXPECT_EQ(config.ChannelName, "default");
}

TEST(GameAppOptionsTest, ConfigurationFlagsAreCheckedWhenParsed) {
    struct Case {
        std::vector<const char*> args;
        bool ok;
    };
    // A negative data version is accepted, whereas a load type of 4, text, a fraction or a flag
    // without its value is refused.
    const Case cases[] = {
        {{"--assets", "/tmp/a", "--load-type", "0", "--data-version", "-2"}, true},
        {{"--load-type", "4"}, false},
        {{"--load-type", "x"}, false},
        {{"--data-version", "1.5"}, false},
        {{"--assets"}, false},
    };
    for (const Case& c : cases) {
        // The first argument is the program name, as in main, and the flags follow it.
        std::vector<const char*> argv = {"zorvek"};
        argv.insert(argv.end(), c.args.begin(), c.args.end());
        SCOPED_TRACE(::testing::PrintToString(c.args));
        engine::AppOptions options;
        std::string error;
        EXPECT_EQ(engine::AppOptions::Parse(static_cast<int>(argv.size()), argv.data(), options, error),
                  c.ok);
        if (c.ok) {
            // The expected values belong to the single accepted case; another accepted case would
            // need its own.
            EXPECT_EQ(options.mAssetsDir, "/tmp/a");
            EXPECT_EQ(options.mLoadType, 0);
            EXPECT_EQ(options.mDataVersion, -2);
        } else {
            EXPECT_FALSE(error.empty());
        }
    }
}

}  // namespace
}  // namespace zorvek
