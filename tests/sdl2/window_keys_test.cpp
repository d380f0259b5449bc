// The game in a window under Xvfb, played with keys and a game controller pushed as SDL events.
#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "backends/headless/headless_app.h"
#include "backends/sdl2/window_app.h"
#include "engine/sequence_runner.h"
#include "engine/sequence_waits.h"
#include "framework/ui/ui_component.h"
#include "puzzle/battle_layer.h"
#include "startup/game_app.h"
#include "startup/game_entry.h"
#include "support/board_model.h"
#include "support/temp_dir.h"
#include "ui/form_focus.h"
#include "ui/u_gui_form.h"

namespace {

using zorvek::BattleLayer;
using zorvek::test::BoardModel;

void Push(SDL_Event event) {
    ASSERT_EQ(SDL_PushEvent(&event), 1) << SDL_GetError();
}

void PushKey(SDL_Keycode code) {
    SDL_Event event{};
    event.type = SDL_KEYDOWN;
    event.key.state = SDL_PRESSED;
    event.key.keysym.sym = code;
    Push(event);
}

void PushButton(Uint8 button) {
    SDL_Event event{};
    event.type = SDL_CONTROLLERBUTTONDOWN;
    event.cbutton.state = SDL_PRESSED;
    event.cbutton.button = button;
    Push(event);
}

const zorvek::UGuiForm* TopPopUp() {
    const framework::UIComponent* ui = zorvek::GameEntry::UI();
    return ui != nullptr ? zorvek::FormFocus::TopPopUp(*ui) : nullptr;
}

bool BoardIdle() {
    return BattleLayer::Instance != nullptr && BattleLayer::Instance->Controlable;
}

// The points label as shown; empty while it is hidden.
std::string PointsShown(const BattleLayer& battle) {
    const auto* text = battle.CursorPoints->GetComponentInChildren<engine::Text>();
    return battle.CursorPoints->IsActiveInHierarchy() && text != nullptr ? text->GetText() : std::string();
}

struct Outcome {
    // What the play waits for or did last.
    std::string stage = "the board";
    bool finished = false;
};

engine::Sequence Play(engine::FrameLoop& loop, Outcome& outcome) {
    co_await engine::WaitUntil{[] { return BoardIdle(); }};
    BattleLayer& battle = *BattleLayer::Instance;
    const BoardModel before = BoardModel::Of(battle);
    const auto [x, y] = before.FirstGroupCell();

    // The first key shows the cursor where it is, the bottom-left cell; then it walks to the group.
    PushKey(SDLK_RIGHT);
    co_await engine::NextFrame{};
    EXPECT_TRUE(battle.IsCursorShown());
    EXPECT_TRUE(battle.Cursor->IsActiveInHierarchy());
    EXPECT_EQ(battle.CursorCell(), (engine::Vector2Int{0, 0}));
    for (int i = 0; i < x; ++i) PushKey(SDLK_RIGHT);
    for (int i = 0; i < y; ++i) PushKey(SDLK_UP);
    co_await engine::NextFrame{};
    EXPECT_EQ(battle.CursorCell(), (engine::Vector2Int{x, y}));
    const std::vector<BoardModel::Cell> group = before.Group(x, y);
    EXPECT_EQ(BoardModel::CellsOf(battle, battle.CursorGroup()), group);
    const int n = static_cast<int>(group.size());
    EXPECT_EQ(PointsShown(battle), "+" + std::to_string(5 * n * n));

    outcome.stage = "the tap";
    PushKey(SDLK_RETURN);
    co_await engine::WaitUntil{[] { return !BoardIdle(); }};
    co_await engine::WaitUntil{[] { return BoardIdle(); }};
    EXPECT_EQ(BoardModel::Of(battle).TypesByColumn(), before.Tap(x, y).TypesByColumn());

    // The mouse moving hides the cursor; the controller's d-pad shows and moves it again.
    SDL_Event motion{};
    motion.type = SDL_MOUSEMOTION;
    motion.motion.x = 10;
    motion.motion.y = 10;
    motion.motion.xrel = 10;
    motion.motion.yrel = 10;
    Push(motion);
    co_await engine::NextFrame{};
    EXPECT_FALSE(battle.IsCursorShown());
    EXPECT_FALSE(battle.Cursor->IsActiveInHierarchy());
    PushButton(SDL_CONTROLLER_BUTTON_DPAD_UP);
    co_await engine::NextFrame{};
    EXPECT_TRUE(battle.IsCursorShown());
    const engine::Vector2Int shownAt = battle.CursorCell();
    EXPECT_NE(battle.GetBlock(shownAt), nullptr);
    PushButton(SDL_CONTROLLER_BUTTON_DPAD_DOWN);
    co_await engine::NextFrame{};
    EXPECT_EQ(battle.CursorCell(), (engine::Vector2Int{shownAt.x, std::max(shownAt.y - 1, 0)}));

    // Escape opens the withdrawal screen; on it, Escape presses its close button.
    outcome.stage = "the withdrawal screen";
    PushKey(SDLK_ESCAPE);
    co_await engine::WaitUntil{[] { return TopPopUp() != nullptr && TopPopUp()->IsAvailable(); }};
    EXPECT_EQ(TopPopUp()->GetNode().GetName(), "PauseLayer(Clone)");
    outcome.stage = "the withdrawal screen's close";
    PushKey(SDLK_ESCAPE);
    co_await engine::WaitUntil{[] { return TopPopUp() == nullptr; }};
    outcome.finished = true;
    loop.RequestQuit();
}

// The whole game in the window. Returns false when the play failed or stopped short, having
// written the failures to stderr: a death test shows what its process wrote there, and the
// process reports no failure of its own.
bool PlayInTheWindow() {
    ::testing::TestPartResultArray failures;
    {
        const ::testing::ScopedFakeTestPartResultReporter collect(
            ::testing::ScopedFakeTestPartResultReporter::INTERCEPT_ALL_THREADS, &failures);
        zorvek::test::TempDir dir;
        const std::string data = dir.File("data");
        const char* argv[] = {"zorvek", "--window", "270x480", "--unpaced",  "--seed",
                              "5",      "--frames", "3000",    "--data-dir", data.c_str()};
        Outcome outcome;
        engine::SequenceRunner runner;
        const engine::AppSetup setup = [&](engine::AppContext& context) {
            zorvek::GameApp::Install(context);
            // The script ends before the game quits.
            context.mOnQuit = [&runner, quit = std::move(context.mOnQuit)] {
                runner.StopAll();
                quit();
            };
            runner.Start(Play(context.mLoop, outcome));
        };
        EXPECT_EQ(engine::RunApp(static_cast<int>(std::size(argv)), argv, &engine::RunWindow, setup), 0);
        EXPECT_TRUE(outcome.finished) << "the play waited in vain for " << outcome.stage;
    }
    for (int i = 0; i < failures.size(); ++i) {
        const ::testing::TestPartResult& failure = failures.GetTestPartResult(i);
        std::fprintf(stderr, "%s:%d: %s\n", failure.file_name() != nullptr ? failure.file_name() : "?",
                     failure.line_number(), failure.message());
    }
    return failures.size() == 0;
}

// The game's services live as long as their process, so the game runs in a process of its own
// (this binary started again for this test alone), whatever ran before it or runs again. That
// process ends with _exit: the display libraries keep allocations to its end, which a leak check at
// exit would lay at the game's door; the headless runs check the game's own.
TEST(WindowKeys, KeyboardAndControllerPlayTheBoardAndEscapeClosesThePopUp) {
    if (std::getenv("DISPLAY") == nullptr) GTEST_SKIP() << "no DISPLAY (run under Xvfb)";
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(_exit(PlayInTheWindow() ? 0 : 1), ::testing::ExitedWithCode(0), "")
        << "the game in its own process failed (what it wrote is above)";
}

}  // namespace
