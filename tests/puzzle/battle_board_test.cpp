// The board driven by taps through its timed sequences: removal, falling, closing, hint, tutorial, bonus.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <vector>

#include "engine/random.h"
#include "puzzle/battle_layer.h"
#include "puzzle/battle_test_world.h"
#include "puzzle/guide_entity.h"
#include "puzzle/star_score_entity.h"
#include "rewards/bonus_layer.h"

namespace zorvek::battle_test {
namespace {

using Types = std::vector<std::vector<int>>;

// Removed blocks stay in Blocks with their rect switched off, so the count drops by one as each
// block of a group vanishes. On the twelve-block L board it reads 11 right after the tap and 9
// once the three 1s are gone.
int ActiveViews(const BattleLayer& battle) {
    return static_cast<int>(std::ranges::count_if(
        battle.Blocks, [](const StarBlock* block) { return block->rect().IsActiveSelf(); }));
}

bool AnyPictureShrunk(const BattleLayer& battle) {
    return std::ranges::any_of(battle.Blocks, [](const StarBlock* block) {
        return block->MainImage->GetNode().GetLocalScale().x < 0.999f;
    });
}

// Every block rests in its cell: Stable, active, at the cell's position.
void ExpectSettled(const BattleLayer& battle) {
    for (int x = 0; x < battle.Size.x; ++x) {
        for (int y = 0; y < battle.Size.y; ++y) {
            const StarBlock* block = battle.GetBlock(x, y);
            // Emptied cells hold null and are skipped, so an empty board would pass. Callers
            // compare Types() as well to pin down which cells are filled.
            if (block == nullptr) continue;
            EXPECT_EQ(block->State, BlockState::Stable);
            EXPECT_EQ(block->TargetPos, (engine::Vector2Int{x, y}));
            EXPECT_TRUE(block->rect().IsActiveSelf());
            const engine::Vector2 at = battle.MapPosToPos({x, y});
            // Compared exactly on purpose: a falling or sliding block has to end on the cell's own
            // position, not merely near it.
            EXPECT_EQ(block->rect().GetAnchoredPosition(), at) << "block at " << x << "," << y;
        }
    }
}

// Members are built in order and destroyed in reverse, so logs is there before world starts and
// outlives it.
class BattleBoard : public ::testing::Test {
  protected:
    LogLines logs;
    BattleWorld world;
};

// Columns bottom-up: [1 1 2] [2 1 3] [3 3 1] [4 4 2]. Tapping (0,0) takes the L of three 1s.
const std::vector<std::string> kLShape = {
    "2312",
    "1134",
    "1234",
};

TEST_F(BattleBoard, GroupVanishesBlockByBlockWithPopUpsEffectsAndSounds) {
    BattleLayer& battle = world.OpenBattleOn(BattleWorld::Layout(kLShape));
    // Drops what opening the screen has traced, so that the sound counts below belong to the tap.
    world.ClearTrace();
    world.Tap(0, 0);

    // Three blocks score 5 * 3 * 3 = 45, the sum of the pop-ups +5, +15 and +25 checked below. The
    // whole sum is credited inside the tap, while two of the blocks are still standing.
    EXPECT_EQ(PlayerService::Instance().GetScore(), 45);
    EXPECT_FALSE(battle.Controlable);
    // The first block goes inside the tap; the others follow one per 0.05 s.
    EXPECT_EQ(ActiveViews(battle), 11);
    // Two frames are about 0.033 s, short of the 0.05 s step, so the second block still stands.
    // The next waits end near 0.083 s, between the second and third removal, and near 0.183 s,
    // after the third.
    world.Frames(2);
    EXPECT_EQ(ActiveViews(battle), 11);
    world.Seconds(0.05f);
    EXPECT_EQ(ActiveViews(battle), 10);
    world.Seconds(0.1f);
    EXPECT_EQ(ActiveViews(battle), 9);

    EXPECT_EQ(world.SoundCount("Explode"), 3);
    EXPECT_EQ(world.ShownEntities("Explosion1"), 3);
    std::vector<std::string> popUps;
    for (const framework::Entity* entity : world.Entities().GetAllLoadedEntities()) {
        // The loaded entities are of several kinds, explosions among them; the cast on the logic
        // object picks out the score pop-ups.
        if (const auto* popUp = dynamic_cast<const StarScoreEntity*>(&entity->GetLogic())) {
            popUps.push_back(popUp->ScoreText->GetText());
        }
    }
    // The order is that of strings, not numbers: "+5" comes after "+25" because '5' is greater
    // than '2'.
    std::ranges::sort(popUps);
    EXPECT_EQ(popUps, (std::vector<std::string>{"+15", "+25", "+5"}));
}

TEST_F(BattleBoard, BlocksFallAndSettleInTheirCells) {
    BattleLayer& battle = world.OpenBattleOn(BattleWorld::Layout(kLShape));
    world.Tap(0, 0);
    ASSERT_TRUE(world.FramesUntil([&] { return battle.Controlable; }));
    // Each inner list is a column from the bottom up, with -1 for an emptied cell. Column 0 loses
    // two 1s and keeps its 2; column 1 loses its middle 1, so the 3 drops one row. The 2s side by
    // side at the bottom leave a move, so control returns instead of the board ending.
    EXPECT_EQ(world.Types(), (Types{{2, -1, -1}, {2, 3, -1}, {3, 3, 1}, {4, 4, 2}}));
    ExpectSettled(battle);
    // The board trace after the columns have closed shows the same cells.
    const auto boards = world.Traced("board");
    ASSERT_FALSE(boards.empty());
    // The last traced board is the one to compare, because earlier entries may show a state before
    // the columns closed.
    EXPECT_EQ(boards.back()["types"].get<Types>(), world.Types());
    EXPECT_EQ(boards.back()["level"], 1);
}

TEST_F(BattleBoard, EmptiedColumnClosesFromTheRight) {
    // Columns [1 3] [0 0] [2 4] [2 1]: the middle pair empties column 1; the 2s keep the board alive.
    BattleLayer& battle = world.OpenBattleOn(BattleWorld::Layout({"3041", "1022"}));
    world.Tap(1, 0);
    ASSERT_TRUE(world.FramesUntil([&] { return battle.Controlable; }));
    // Columns 2 and 3 each move one place left with their order kept, and the free column ends up
    // at the right edge as [-1 -1].
    EXPECT_EQ(world.Types(), (Types{{1, 3}, {2, 4}, {2, 1}, {-1, -1}}));
    ExpectSettled(battle);
}

TEST_F(BattleBoard, FallSpeedGrowsAndLandsExactlyOnTheCell) {
    // One column: the pair of 0s at the bottom goes, the eight blocks above fall two rows.
    std::vector<std::string> rows(10, "1");
    // Row 0 of the layout is the top of the board, so this 2 is the block at y = 9. The seven 1s
    // under it still form a group after the fall and keep the board from ending.
    rows[0] = "2";
    rows[8] = "0";
    rows[9] = "0";
    BattleLayer& battle = world.OpenBattleOn(BattleWorld::Layout(rows));
    // The reference follows the block itself, not the cell, so it stays right while the block
    // moves from y = 9 to y = 7.
    const StarBlock& top = *battle.GetBlock(0, 9);
    float last = top.rect().GetAnchoredPosition().y;
    world.Tap(0, 0);
    std::vector<float> steps;
    // Removal comes first, so the block does not move at once. When this wait ends the first
    // falling step has already been made, which is why steps[0] is measured from the position
    // taken before the tap.
    ASSERT_TRUE(world.FramesUntil([&] { return top.State == BlockState::Moving; }));
    // The frame that lands the block ends the loop before its step is recorded, so a shorter final
    // step cannot upset the comparison of the first two.
    while (top.State == BlockState::Moving) {
        steps.push_back(last - top.rect().GetAnchoredPosition().y);
        last = top.rect().GetAnchoredPosition().y;
        world.Frames(1);
    }
    ASSERT_GE(steps.size(), 3u);
    // The expected first drop is 20 + 3/60 = 20.05 units, for a frame of 1/60 s.
    EXPECT_NEAR(steps[0], 20.0f + 3.0f / 60.0f, 1e-3f);
    EXPECT_GT(steps[1], steps[0]);
    EXPECT_EQ(top.rect().GetAnchoredPosition().y, battle.MapPosToPos({0, 7}).y);
    EXPECT_EQ(top.TargetPos, (engine::Vector2Int{0, 7}));
}

TEST_F(BattleBoard, TapsAreIgnoredWhileResolvingAndLoneBlocksChangeNothing) {
    BattleLayer& battle = world.OpenBattleOn(BattleWorld::Layout(kLShape));
    world.Tap(3, 2);  // the lone 2 on top of column 3
    EXPECT_TRUE(battle.Controlable);
    EXPECT_EQ(PlayerService::Instance().GetScore(), 0);
    EXPECT_EQ(ActiveViews(battle), 12);

    world.Tap(0, 0);
    world.Frames(1);
    // The 3 at (2,0) has a 3 above it and would add at least 5 * 2 * 2 = 20 points. The score
    // still being 45 once control returns shows that the tap was dropped, not kept for later.
    world.Tap(2, 0);  // while the first group resolves
    ASSERT_TRUE(world.FramesUntil([&] { return battle.Controlable; }));
    EXPECT_EQ(PlayerService::Instance().GetScore(), 45);
}

TEST(BattleBoardScore, GroupOfNAddsFiveNSquaredAndBigGroupsArePraised) {
    struct Case {
        std::vector<std::string> rows;
        int size;
        bool praise;
    };
    // The scores are 20, 180 and 500. The praise cases show that a group of two gets none and a
    // group of six does; where between them it begins is not checked.
    const Case cases[] = {
        {{"00", "12"}, 2, false},
        {{"000", "000", "123"}, 6, true},
        {{"00000", "00000", "12341"}, 10, true},
    };
    LogLines logs;
    for (const Case& c : cases) {
        BattleWorld world;
        world.OpenBattleOn(BattleWorld::Layout(c.rows));
        world.ClearTrace();
        // Layout rows are written top first while taps count from the bottom, so the top row is y
        // = size - 1: 2 for a three-row layout.
        world.Tap(0, static_cast<int>(c.rows.size()) - 1);
        EXPECT_EQ(PlayerService::Instance().GetScore(), 5 * c.size * c.size);
        // The wait grows with the group. Ten blocks at one per 0.05 s need 0.45 s after the first,
        // and this gives 0.8 s.
        world.Seconds(0.07f * static_cast<float>(c.size) + 0.1f);
        EXPECT_EQ(world.SoundCount("Explode"), c.size);
        EXPECT_EQ(world.SoundCount("Praise"), c.praise ? 1 : 0);
        EXPECT_EQ(world.ShownEntities("ArtTextGreat"), c.praise ? 1 : 0);
    }
}

TEST_F(BattleBoard, IdleHintShakesAGroupAfterFiveSeconds) {
    BattleLayer& battle = world.OpenBattle();
    // Sequences started by opening the screen are stopped before the board is swapped, so that the
    // five seconds are counted from ResetMap.
    battle.Sequences().StopAll();
    battle.ResetMap(BattleWorld::Layout(kLShape), false);
    world.Seconds(4.9f);
    EXPECT_FALSE(AnyPictureShrunk(battle));
    // Now 5.2 s after the reset: the hint has begun and had 0.2 s to shrink a picture visibly.
    world.Seconds(0.3f);
    EXPECT_TRUE(AnyPictureShrunk(battle));

    // A tap on a group ends the hint at once and restores the pictures.
    world.Tap(0, 0);
    world.Frames(2);
    EXPECT_FALSE(AnyPictureShrunk(battle));
}

TEST_F(BattleBoard, LoneBlockTapDoesNotRestartTheHintTimer) {
    BattleLayer& battle = world.OpenBattle();
    battle.Sequences().StopAll();
    battle.ResetMap(BattleWorld::Layout(kLShape), false);
    world.Seconds(3.0f);
    world.Tap(3, 2);
    // This is 5.2 s after the reset but 2.2 s after the tap. Had the lone tap restarted the timer,
    // no picture would be shaking yet.
    world.Seconds(2.2f);
    EXPECT_TRUE(AnyPictureShrunk(battle));
}

TEST(BattleTutorial, FirstGroupTellsWhetherTheHandWasFollowedAndEndsTheTutorial) {
    struct Case {
        bool tapHinted;
        std::string event;
    };
    LogLines logs;
    for (const Case& c : {Case{true, "300101"}, Case{false, "300102"}}) {
        BattleWorld world;
        BattleWorld::Player().SetGuideStep(0);
        // Two groups: the 4s on top, the 1s below; the hint picks one of them.
        BattleLayer& battle = world.OpenBattleOn(BattleWorld::Layout({"44", "11"}));
        ASSERT_NE(GuideEntity::Instance, nullptr);
        EXPECT_TRUE(AnyPictureShrunk(battle));
        // A copy is needed, because the guide and its data are gone after the tap and Instance is
        // then null.
        const std::vector<int> hinted = GuideEntity::Instance->GuideData->GuideBlockIds;
        ASSERT_EQ(hinted.size(), 2u);
        // The grid cell holds a block id. Finding the id of the bottom left block among the hinted
        // ones tells which of the two rows the hand points at.
        const bool bottomHinted = std::ranges::find(hinted, battle.Grid().Cell(0, 0)) != hinted.end();
        world.ClearTrace();
        // Picks the hinted row or the other one. With the bottom hinted, following it taps row 0
        // and ignoring it row 1; with the top hinted it is the reverse.
        world.Tap(0, bottomHinted == c.tapHinted ? 0 : 1);
        world.Seconds(0.3f);
        const std::vector<std::string> events = world.Analytics();
        EXPECT_NE(std::ranges::find(events, c.event), events.end());
        EXPECT_EQ(GuideEntity::Instance, nullptr);
        EXPECT_EQ(world.ShownEntities("Guide"), 0);
        // The step moves from 0 to 1 in both cases: removing a group ends the tutorial whether or
        // not it was the hinted one.
        EXPECT_EQ(BattleWorld::Player().GuideStep(), 1);
    }
}

TEST_F(BattleBoard, LoneBlockDuringTheTutorialKeepsIt) {
    BattleWorld::Player().SetGuideStep(0);
    world.OpenBattleOn(BattleWorld::Layout({"344", "211"}));
    world.ClearTrace();
    world.Tap(0, 0);
    world.Frames(2);
    // The whole list is compared, so the lone tap must report this one event and nothing else.
    EXPECT_EQ(world.Analytics(), (std::vector<std::string>{"300103"}));
    EXPECT_NE(GuideEntity::Instance, nullptr);
    EXPECT_EQ(BattleWorld::Player().GuideStep(), 0);
}

TEST_F(BattleBoard, BonusIconRidesOnItsBlockAndComesAtMostTwicePerBoard) {
    // One column [1 1 2 2]: the 1s go and the 2s fall with the icon on the top one.
    BattleLayer& battle = world.OpenBattleOn(BattleWorld::Layout({"2", "2", "1", "1"}, 30));
    world.ClearTrace();
    battle.ShowBonus(3);
    EXPECT_TRUE(battle.BonusIcon->IsActiveSelf());
    EXPECT_EQ(world.SoundCount("Bonus"), 1);
    // Ids run bottom-up in a column, so id 3 is the upper 2, the same id given to ShowBonus.
    const StarBlock& carrier = *battle.Blocks[3];
    world.Tap(0, 0);
    ASSERT_TRUE(world.FramesUntil([&] { return carrier.State == BlockState::Moving; }));
    while (carrier.State == BlockState::Moving) {
        EXPECT_EQ(battle.BonusIcon->GetWorldPosition(), carrier.rect().GetWorldPosition());
        world.Frames(1);
    }
    EXPECT_EQ(battle.BonusIcon->GetWorldPosition(), carrier.rect().GetWorldPosition());
    ASSERT_TRUE(world.FramesUntil([&] { return battle.Controlable; }));

    // Taking the block under the icon collects it: the bonus pop-up opens for a board bonus, and
    // once it is left the passed level gets its pop-up.
    world.Tap(0, 1);
    world.Seconds(0.1f);
    EXPECT_FALSE(battle.BonusIcon->IsActiveSelf());
    ASSERT_TRUE(world.FramesUntil([&] { return UIExtension::HasUIForm(world.UI(), UIFormId::BonusLayer, {}); }));
    const auto* bonus = dynamic_cast<const BonusLayer*>(UIExtension::GetUIForm(world.UI(), UIFormId::BonusLayer));
    ASSERT_NE(bonus, nullptr);
    EXPECT_EQ(bonus->OpenType, BonusLayer::kOnBoard);
    // The passed level has to wait as long as the bonus pop-up is open; a second without the other
    // pop-up shows that it does.
    world.Seconds(1.0f);
    EXPECT_FALSE(UIExtension::HasUIForm(world.UI(), UIFormId::PassLevelLayer, {}));
    UIExtension::CloseUIForm(world.UI(), UIFormId::BonusLayer);
    ASSERT_TRUE(
        world.FramesUntil([&] { return UIExtension::HasUIForm(world.UI(), UIFormId::PassLevelLayer, {}); }));
    EXPECT_EQ(BattleWorld::Player().Level(), 2);
}

TEST_F(BattleBoard, BonusRollDrawsAfterEveryPlayableTapEvenPastTheSecondIcon) {
    BattleLayer& battle = world.OpenBattleOn(BattleWorld::Layout(kLShape));
    battle.BonusShowCount = 2;
    engine::Random::Seed(99);
    engine::Random::Value();
    // The number that follows one draw from seed 99. Seeding again just before the roll and
    // reading the same number afterwards proves exactly one draw; none or two would give another
    // number.
    const std::uint64_t afterOneDraw = engine::Random::Next();
    world.Tap(0, 0);
    // A pop-up holds the board after the fall until the score pop-ups have burst (particles draw too).
    world.UI().OpenUIForm("Assets/GameMain/GMResources/UI/UIForms/MsgDialog.json", "Second");
    ASSERT_TRUE(world.FramesUntil([&] { return world.ShownEntities("ScoreBurst") == 3; }));
    world.Frames(5);
    // If the board were already free here, the roll would have been made before the new seed and
    // the comparison below would mean nothing.
    ASSERT_FALSE(battle.Controlable);
    engine::Random::Seed(99);
    ASSERT_TRUE(world.FramesUntil([&] { return battle.Controlable; }));
    EXPECT_EQ(engine::Random::Next(), afterOneDraw);
    EXPECT_FALSE(battle.BonusIcon->IsActiveSelf());
}

TEST_F(BattleBoard, NoThirdBonusIconOnOneBoard) {
    BattleLayer& battle = world.OpenBattleOn(BattleWorld::Layout(kLShape));
    for (int shown = 0; shown < 3; ++shown) {
        battle.ShowBonus(shown);
        EXPECT_EQ(battle.BonusIcon->IsActiveSelf(), shown < 2);
        // The third call is refused as a whole: the followed id goes 0, 1 and then stays 1 instead
        // of becoming 2.
        EXPECT_EQ(battle.BonusFollowId, std::min(shown, 1));
        // Hidden by hand after each round, so that an active icon in the next round can come only
        // from that call.
        battle.BonusIcon->SetActive(false);
    }
    EXPECT_EQ(battle.BonusShowCount, 2);
}

TEST_F(BattleBoard, RestartedBoardWithoutAMoveHasNothingToHint) {
    BattleLayer& battle = world.OpenBattleOn(BattleWorld::Layout({"12", "34"}));
    battle.Restart();
    // Past the five seconds of the hint timer. With no pair to find, nothing shakes and the board
    // stays under the player's control.
    world.Seconds(5.5f);
    EXPECT_FALSE(AnyPictureShrunk(battle));
    EXPECT_TRUE(battle.Controlable);
}

}  // namespace
}  // namespace zorvek::battle_test
