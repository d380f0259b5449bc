/*
 * Drives the battle screen and its pop-ups with queued navigation keys and checks where those keys
 * end up. Each test opens the same small board in a simulated world, pushes keys or moves the
 * pointer, runs frames, and reads back the cursor, the marks, the focused button or the top
 * pop-up. An open pop-up takes the keys first; otherwise they go to the battle screen's buttons or
 * to the board. Opening, closing and block movement spread over several frames, so such results
 * are polled frame by frame instead of being checked at once.
 */
#include "startup/key_navigation.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <vector>

#include "engine/components/text.h"
#include "puzzle/battle_test_world.h"
#include "rewards/bonus_layer.h"
#include "rewards/rewards_test_support.h"
#include "support/board_model.h"
#include "ui/form_focus.h"

namespace zorvek {
namespace {

using battle_test::BattleWorld;
using Key = engine::NavigationKey;
using Cell = test::BoardModel::Cell;

// Columns bottom-up: [0 0 3] [0 1 4] [1 2 3] [2 2 4]. Two groups of three, 0s and 2s; the rest alone.
const std::vector<std::string> kBoard = {
    "3434",
    "0122",
    "0012",
};

class KeyNavigationTest : public ::testing::Test {
  protected:
    // Connecting to the loop is what makes world.Frames() drive the navigation; no test updates it
    // by hand.
    KeyNavigationTest() { navigation.Connect(world.Loop()); }

    // One frame in which these keys were pressed.
    void Press(std::initializer_list<Key> pressed) {
        // The keys are all queued before the single frame runs, so {Up, Up, Up} asks for three
        // moves within one frame, in the order given.
        for (const Key key : pressed) keys.Push(key);
        world.Frames(1);
    }
    void MovePointer() {
        world.Input().PointerMove({1.0f, 1.0f});
        world.Frames(1);
    }
    const UGuiForm* TopPopUp() { return FormFocus::TopPopUp(world.UI()); }
    std::string TopPopUpName() { return TopPopUp() != nullptr ? TopPopUp()->GetNode().GetName() : ""; }
    bool PopUpOpens(const std::string& name) {
        // The name must not be empty: a match with a real name is what proves TopPopUp() is not
        // null before IsAvailable() is called on it.
        return world.FramesUntil([&] { return TopPopUpName() == name && TopPopUp()->IsAvailable(); }, 30);
    }
    std::string FocusedName() const {
        const engine::Button* focused = navigation.Focus().Focused();
        return focused != nullptr ? focused->GetNode().GetName() : "";
    }

    // The group as the battle computes it, while MarksShown() reads the cells back from the scene
    // nodes; comparing both with one expected list catches a mark that strays from its group.
    static std::vector<Cell> Marked(const BattleLayer& battle) {
        return test::BoardModel::CellsOf(battle, battle.CursorGroup());
    }
    // The marks shown over the board, by cell.
    static std::vector<Cell> MarksShown(const BattleLayer& battle) {
        std::vector<Cell> cells;
        for (std::size_t i = 0; i < battle.GroupMark->GetParent()->GetChildCount(); ++i) {
            const engine::Node& mark = *battle.GroupMark->GetParent()->GetChild(i);
            // Inactive nodes under the parent of GroupMark are skipped, so only marks that are
            // switched on count.
            if (!mark.IsActiveSelf()) continue;
            for (int x = 0; x < battle.Size.x; ++x) {
                for (int y = 0; y < battle.Size.y; ++y) {
                    // A mark is turned back into a cell by trying each cell's position. The
                    // comparison is exact, so a mark placed off the grid adds no cell.
                    if (battle.MapPosToPos({x, y}) == mark.GetAnchoredPosition()) cells.emplace_back(x, y);
                }
            }
        }
        // Child order says nothing about cell order; sorting by column and then row lets the
        // result be compared with a literal list.
        std::ranges::sort(cells);
        return cells;
    }
    static std::string Points(const BattleLayer& battle) {
        // Text left in a hidden label must not count, so the result is empty unless the label is
        // active in the hierarchy.
        return battle.CursorPoints->IsActiveInHierarchy()
                   ? battle.CursorPoints->GetComponentInChildren<engine::Text>()->GetText()
                   : "";
    }

    battle_test::LogLines logs;
    BattleWorld world;
    engine::NavigationInput keys;
    // Declared after keys and world because it is constructed from them; it is therefore also
    // destroyed before them.
    KeyNavigation navigation{keys, world.Input()};
};

TEST_F(KeyNavigationTest, TheCursorWalksOverTheBlocksMarksTheGroupAndTapsItLikeAPointer) {
    BattleLayer& battle = world.OpenBattleOn(BattleWorld::Layout(kBoard));
    EXPECT_FALSE(battle.Cursor->IsActiveSelf());
    // The first key only brings up the cursor at (0, 0). Had Right also moved it, the cell would
    // be (1, 0).
    Press({Key::Right});
    EXPECT_TRUE(battle.Cursor->IsActiveSelf());
    EXPECT_EQ(battle.CursorCell(), (engine::Vector2Int{0, 0}));
    const std::vector<Cell> zeros{{0, 0}, {0, 1}, {1, 0}};
    EXPECT_EQ(Marked(battle), zeros);
    EXPECT_EQ(MarksShown(battle), zeros);
    EXPECT_EQ(Points(battle), "+45");
    EXPECT_EQ(battle.Cursor->GetAnchoredPosition(), battle.MapPosToPos({0, 0}));

    // Up to the top of the column and no further; a lone block has no marks and no points.
    Press({Key::Up, Key::Up, Key::Up});
    EXPECT_EQ(battle.CursorCell(), (engine::Vector2Int{0, 2}));
    EXPECT_TRUE(Marked(battle).empty());
    EXPECT_TRUE(MarksShown(battle).empty());
    EXPECT_EQ(Points(battle), "");
    // From (0, 2) three steps reach the last column at (3, 2), the fourth Right has nowhere to go,
    // and Down gives (3, 1).
    Press({Key::Right, Key::Right, Key::Right, Key::Right, Key::Down});
    EXPECT_EQ(battle.CursorCell(), (engine::Vector2Int{3, 1}));
    EXPECT_EQ(Marked(battle), (std::vector<Cell>{{2, 1}, {3, 0}, {3, 1}}));
    EXPECT_EQ(Points(battle), "+45");

    // The model is copied before the tap because the board changes afterwards; the expected blocks
    // come from replaying the same tap on this copy.
    const test::BoardModel before = test::BoardModel::Of(battle);
    Press({Key::Submit});
    EXPECT_FALSE(battle.Controlable);
    // The marks wait while the blocks move.
    EXPECT_TRUE(MarksShown(battle).empty());
    ASSERT_TRUE(world.FramesUntil([&] { return battle.Controlable; }));
    world.Frames(1);
    EXPECT_EQ(world.Types(), before.Tap(3, 1).TypesByColumn());
    EXPECT_EQ(PlayerService::Instance().GetScore(), 45);
    // Its cell went empty: the cursor is on the top block of the column. Over the blocks only: into
    // a lower column it drops to its top block.
    EXPECT_EQ(battle.CursorCell(), (engine::Vector2Int{3, 0}));
    // After the tap column 2 holds [1 3] and column 3 only [4]. Up therefore stays on (3, 0), Left
    // and Up reach (2, 1), and Right finds no block at (3, 1) and lands on (3, 0).
    const std::pair<Key, engine::Vector2Int> walk[] = {
        {Key::Up, {3, 0}}, {Key::Left, {2, 0}}, {Key::Up, {2, 1}}, {Key::Right, {3, 0}}};
    for (const auto& [key, cell] : walk) {
        Press({key});
        EXPECT_EQ(battle.CursorCell(), cell);
    }

    // The pointer hides the cursor; Enter on a hidden cursor only shows it.
    MovePointer();
    EXPECT_FALSE(battle.Cursor->IsActiveSelf());
    EXPECT_TRUE(MarksShown(battle).empty());
    Press({Key::Submit});
    EXPECT_TRUE(battle.IsCursorShown());
    EXPECT_TRUE(battle.Controlable);
    // An unchanged score, with the board still controllable, shows that this Enter tapped no
    // group.
    EXPECT_EQ(PlayerService::Instance().GetScore(), 45);
}

TEST_F(KeyNavigationTest, EscapeOpensTheWithdrawalScreenAndPressesTheTopPopUpsCloseButton) {
    world.OpenBattleOn(BattleWorld::Layout(kBoard));
    // The message toast is no pop-up.
    UIExtension::OpenUIForm(world.UI(), UIFormId::MsgDialog, std::string("已发起提现"));
    world.Frames(2);
    Press({Key::Cancel});
    ASSERT_TRUE(PopUpOpens("PauseLayer(Clone)"));
    Press({Key::Cancel});
    // The second Escape closes the pop-up instead of opening another; closing may take some
    // frames, hence the polling.
    EXPECT_TRUE(world.FramesUntil([&] { return TopPopUp() == nullptr; }, 30));
}

TEST_F(KeyNavigationTest, KeysGoUnusedWhileTheNativeLayerCoversTheGame) {
    BattleLayer& battle = world.OpenBattleOn(BattleWorld::Layout(kBoard));
    bool covered = true;
    // The query captures the local by reference, so changing covered below changes the answer
    // without registering a new query.
    navigation.SetCoveredQuery([&covered] { return covered; });
    // One key for the board and one for the pop-ups, so both routes are checked while the game is
    // covered.
    Press({Key::Right, Key::Cancel});
    world.Frames(5);
    EXPECT_FALSE(battle.IsCursorShown());
    EXPECT_EQ(TopPopUp(), nullptr);
    covered = false;
    Press({Key::Right});
    EXPECT_TRUE(battle.IsCursorShown());
}

TEST_F(KeyNavigationTest, EscapeLeavesTheBonusPopUpWhileItsCloseButtonIsHiddenOrItWaits) {
    world.OpenBattleOn(BattleWorld::Layout(kBoard));
    UIExtension::OpenUIForm(world.UI(), UIFormId::BonusLayer, BattleLayer::kBonusOnBoard);
    ASSERT_TRUE(PopUpOpens("BonusLayer(Clone)"));
    // TopPopUp() hands out a pointer to const, but the test has to write Waiting; the cast to a
    // reference throws if the form is of another type.
    auto& popUp = dynamic_cast<BonusLayer&>(const_cast<UGuiForm&>(*TopPopUp()));
    Press({Key::Cancel});
    EXPECT_EQ(TopPopUpName(), "BonusLayer(Clone)");
    world.Seconds(BonusLayer::kCountDownSeconds + 0.1f);
    // Both conditions are asserted so that the next Escape can only be held back by Waiting, not
    // by a hidden button.
    ASSERT_TRUE(popUp.CloseButton->GetNode().IsActiveSelf());
    ASSERT_TRUE(popUp.Waiting);
    Press({Key::Cancel});
    EXPECT_EQ(TopPopUpName(), "BonusLayer(Clone)");
    popUp.Waiting = false;
    Press({Key::Cancel});
    EXPECT_TRUE(world.FramesUntil([&] { return TopPopUp() == nullptr; }, 30));
}

TEST_F(KeyNavigationTest, TabAndTheArrowsStepThroughThePopUpsButtonsAndEnterPressesTheFocusedOne) {
    BattleLayer& battle = world.OpenBattleOn(BattleWorld::Layout(kBoard));
    UIExtension::OpenUIForm(world.UI(), UIFormId::PassLevelLayer);
    ASSERT_TRUE(PopUpOpens("PassLevelLayer(Clone)"));
    // There are two buttons and the focus wraps round. Next, Down and Right go forward, Previous
    // and Up go back: Right on CloseButton returns to OpenButton, and Up from there wraps to
    // CloseButton.
    const std::pair<Key, const char*> steps[] = {{Key::Next, "OpenButton"},     {Key::Next, "CloseButton"},
                                                 {Key::Previous, "OpenButton"}, {Key::Down, "CloseButton"},
                                                 {Key::Right, "OpenButton"},    {Key::Up, "CloseButton"}};
    for (const auto& [key, name] : steps) {
        Press({key});
        EXPECT_EQ(FocusedName(), name);
    }
    // The arrows went to the pop-up, not to the board.
    EXPECT_FALSE(battle.IsCursorShown());
    // The skip button: the pop-up goes and the next board comes; the mark goes with the focus.
    world.ClearTrace();
    // CloseButton is still focused from the last step. The trace has just been cleared, so any
    // "board" line found below belongs to the board that follows.
    Press({Key::Submit});
    EXPECT_TRUE(world.FramesUntil([&] { return TopPopUp() == nullptr; }, 30));
    EXPECT_EQ(FocusedName(), "");
    EXPECT_FALSE(world.Traced("board").empty());
}

TEST_F(KeyNavigationTest, OnTheBattleScreenTabFocusesItsButtonsAndTheGearOpensTheSettings) {
    BattleLayer& battle = world.OpenBattleOn(BattleWorld::Layout(kBoard));
    Press({Key::Right});
    Press({Key::Next});
    // Moving to the buttons hides the board cursor, so there is one target for Enter at a time.
    EXPECT_FALSE(battle.IsCursorShown());
    EXPECT_EQ(FocusedName(), "PauseButton");
    Press({Key::Next});
    EXPECT_EQ(FocusedName(), "SettingButton");
    Press({Key::Submit});
    ASSERT_TRUE(PopUpOpens("SettingDialog(Clone)"));
    // From the next frame on the keys go to the panel.
    world.Frames(1);
    EXPECT_EQ(FocusedName(), "");
    // A score of zero shows that Enter pressed the focused button and did not also tap the group
    // the cursor had been on.
    EXPECT_EQ(PlayerService::Instance().GetScore(), 0);
    Press({Key::Cancel});
    EXPECT_TRUE(world.FramesUntil([&] { return TopPopUp() == nullptr; }, 30));

    // An arrow gives the keys back to the board; the pointer takes the focus mark away.
    Press({Key::Previous});
    // With nothing focused, Previous lands on SettingButton, whereas Next started at PauseButton.
    EXPECT_EQ(FocusedName(), "SettingButton");
    Press({Key::Left});
    EXPECT_EQ(FocusedName(), "");
    EXPECT_TRUE(battle.IsCursorShown());
    Press({Key::Next});
    MovePointer();
    EXPECT_EQ(FocusedName(), "");
}

}  // namespace
}  // namespace zorvek
