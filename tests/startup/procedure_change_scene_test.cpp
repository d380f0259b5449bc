/*
 * Checks the procedure that changes scenes by entering it directly from a small entrance procedure
 * instead of through the normal start-up. The entrance stores a scene id, waits for the scene
 * table and switches state; the tests then look at the log, the loaded scenes and the procedure's
 * own counters. Everything the run depends on is prepared before Start().
 */
#include "startup/procedure_change_scene.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "data/tables/data_table_extension.h"
#include "data/tables/gm_scene_info.h"
#include "framework/base/base_component.h"
#include "framework/data_table/data_table_component.h"
#include "framework/procedure/procedure_component.h"
#include "framework/scene/scene_component.h"
#include "startup/constant_procedure_data.h"
#include "startup/game_app_fixture.h"
#include "startup/game_entry.h"

namespace zorvek {
namespace {

// Entrance for these tests: sets the next scene id, waits for the scene table, then changes scene.
class JumpToChangeScene final : public ProcedureBase {
  public:
    explicit JumpToChangeScene(std::optional<int> sceneId) : m_SceneId(sceneId) {}
    bool UseNativeDialog() const override { return true; }

  protected:
    void OnEnter(framework::ProcedureOwner& procedureOwner) override {
        // Without an id nothing is stored, which is how a test reaches the scene change with the
        // value absent.
        if (m_SceneId) procedureOwner.SetData(Constant::ProcedureData::NextSceneId, *m_SceneId);
    }
    void OnUpdate(framework::ProcedureOwner& procedureOwner, float, float) override {
        // Table loading may still be under way on the first frames, so this is asked again on each
        // update until the table exists.
        if (GameEntry::DataTable()->HasDataTable<GMSceneInfo>())
            ChangeState<ProcedureChangeScene>(procedureOwner);
    }

  private:
    std::optional<int> m_SceneId;
};

class ProcedureChangeSceneTest : public test::GameAppFixture {
  protected:
    // Enters the scene change with `sceneId` as the next scene; the "Main" scene exists when asked.
    ProcedureChangeScene& Enter(std::optional<int> sceneId, bool mainSceneExists) {
        // Enter() writes Main.json when asked but never deletes one, so a caller that enters twice
        // must clear the folder in between.
        CopyShippedTables(m_Assets.Path());
        if (mainSceneExists) m_Assets.Write("GameMain/GMResources/Scenes/Main.json", R"({"root": {}})");
        m_Options.mAssetsDir = m_Assets.Path().string();
        Build();
        // The components exist only after Build(), and the entrance has to be replaced before
        // Start() enters it.
        framework::ProcedureComponent& procedures = *GameEntry::Procedure();
        procedures.AddProcedure(std::make_unique<JumpToChangeScene>(sceneId));
        procedures.SetEntranceProcedure<JumpToChangeScene>();
        // The entrance set above bypasses the usual preloading, so the one table needed is
        // requested here.
        DataTableExtension::LoadDataTable(*GameEntry::DataTable(), "SceneInfo", GMLoadType::Text, {});
        // A speed other than normal, so that a test can see the scene change put it back.
        GameEntry::Base()->SetGameSpeed(2.0f);
        Start();
        RunFrames(6);
        EXPECT_EQ(EnteredProcedures().back(), "ProcedureChangeScene");
        // The procedure belongs to the app; the reference is dead once m_App is reset.
        return *procedures.GetProcedure<ProcedureChangeScene>();
    }

    test::TempDir m_Assets;
};

TEST_F(ProcedureChangeSceneTest, LoadsTheSceneOfTheNextSceneId) {
    ProcedureChangeScene& procedure = Enter(ProcedureChangeScene::MenuSceneId, true);
    const std::string asset = "Assets/GameMain/GMResources/Scenes/Main.json";
    EXPECT_TRUE(m_Log.Has("info:Load scene '" + asset + "' OK.")) << ::testing::PrintToString(m_Log.lines);
    EXPECT_TRUE(GameEntry::Scene()->SceneIsLoaded(asset));
    EXPECT_EQ(procedure.LoadedSceneCount(), 1);
    EXPECT_EQ(procedure.BackgroundMusicId(), 1);
    EXPECT_TRUE(GameEntry::Base()->IsNormalGameSpeed());
}

TEST_F(ProcedureChangeSceneTest, MissingRowOrSceneIsLogged) {
    struct Case {
        std::optional<int> sceneId;
        bool mainSceneExists;
        const char* logged;
    };
    // Id 5 has no row; an absent id is looked up as 0, which has none either; id 1 has a row but
    // its scene file is not written. The last text stops at the opening quote because the loader's
    // own message follows.
    const Case cases[] = {
        {5, true, "warning:Can not load scene '5' from data table."},
        {std::nullopt, true, "warning:Can not load scene '0' from data table."},
        {1, false,
         "error:Load scene 'Assets/GameMain/GMResources/Scenes/Main.json' failure, error message '"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.logged);
        ProcedureChangeScene& procedure = Enter(c.sceneId, c.mainSceneExists);
        EXPECT_EQ(m_Log.CountContaining(c.logged), 1u) << ::testing::PrintToString(m_Log.lines);
        EXPECT_EQ(procedure.LoadedSceneCount(), 0);
        // The app goes first, so that anything it logs or traces while shutting down is cleared
        // along with the rest.
        m_App.reset();
        m_Log.lines.clear();
        m_Trace.clear();
        // Otherwise the Main.json written for the first two cases would still be there for the
        // third, and its load would succeed.
        std::filesystem::remove_all(m_Assets.Path() / "GameMain");
    }
}

}  // namespace
}  // namespace zorvek
