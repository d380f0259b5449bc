/*
 * Checks that the main procedure starts a registered game mode, forwards frames to it and shuts it
 * down when the game is closed or the app quits. A recording game writes down the calls it gets,
 * and the tests compare them after running a known number of frames.
 */
#include "startup/procedure_main.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "framework/procedure/procedure_component.h"
#include "startup/game_app_fixture.h"
#include "startup/game_entry.h"

namespace zorvek {
namespace {

// What a game mode was asked to do; outlives the game, which the procedure owns.
struct GameCalls {
    int initialized = 0;
    std::vector<float> updates;
    std::vector<bool> shutdowns;
};

// Keeps only a reference to the record. The record is local to the test body while the app belongs
// to the fixture, so the game must be shut down before the body ends.
class RecordingGame final : public GameBase {
  public:
    explicit RecordingGame(GameCalls& calls) : m_Calls(calls) {}
    zorvek::GameMode GameMode() const override { return GameMode::Arcade; }
    void Initialize() override { ++m_Calls.initialized; }
    void Shutdown(bool isShutdown) override { m_Calls.shutdowns.push_back(isShutdown); }
    void Update(float elapseSeconds, float /*realElapseSeconds*/) override {
        m_Calls.updates.push_back(elapseSeconds);
    }

  private:
    GameCalls& m_Calls;
};

class ProcedureMainTest : public test::GameAppFixture {
  protected:
    ProcedureMain& EnterMain() {
        Start();
        RunFrames(8);
        EXPECT_EQ(EnteredProcedures().back(), "ProcedureMain");
        return *GameEntry::Procedure()->GetProcedure<ProcedureMain>();
    }
};

TEST_F(ProcedureMainTest, RunsTheCurrentGameAndShutsItDownOnLeave) {
    ProcedureMain& main = EnterMain();
    GameCalls calls;
    main.AddGame(std::make_unique<RecordingGame>(calls));

    // Only an Arcade game was added, so asking for Survival logs an error and leaves no current
    // game.
    main.StartGame(GameMode::Survival);
    EXPECT_EQ(main.CurrentGame(), nullptr);
    EXPECT_EQ(m_Log.CountContaining("error:Can not start game mode 1"), 1u);

    main.StartGame(GameMode::Arcade);
    ASSERT_NE(main.CurrentGame(), nullptr);
    EXPECT_EQ(calls.initialized, 1);
    EXPECT_TRUE(m_Log.Has("info:RecordingGame"));
    // Two frames give exactly two updates, each passed the fixed step of 1/60 s.
    RunFrames(2);
    ASSERT_EQ(calls.updates.size(), 2u);
    EXPECT_FLOAT_EQ(calls.updates[0], 1.0f / 60.0f);

    main.Close();
    EXPECT_EQ(main.CurrentGame(), nullptr);
    // Shutdown() is told false when the game is merely closed and true when the whole app quits.
    EXPECT_EQ(calls.shutdowns, std::vector<bool>{false});
    RunFrames(1);
    EXPECT_EQ(calls.updates.size(), 2u);

    // Closing does not unregister the game: the same mode can be started again, and quitting then
    // adds the second entry, true.
    main.StartGame(GameMode::Arcade);
    m_App->Quit();
    EXPECT_EQ(calls.shutdowns, (std::vector<bool>{false, true}));
}

TEST_F(ProcedureMainTest, WithoutAGameNothingIsForwardedOrShutDown) {
    ProcedureMain& main = EnterMain();
    // Closing with no current game has to be harmless, and so does quitting afterwards.
    main.Close();
    RunFrames(2);
    EXPECT_EQ(main.CurrentGame(), nullptr);
    m_App->Quit();
    // Only the start-up's requests to the closed port may fail: whether they are sent here depends on
    // whether an earlier test of the process already made the command handler.
    EXPECT_EQ(m_Log.CountContaining("error:"), m_Log.CountContaining("error:[Zorvek] 请求失败"))
        << ::testing::PrintToString(m_Log.lines);
}

}  // namespace
}  // namespace zorvek
