// The end of a board: the double shake and the clearing, a failed board's restart, a passed level's
// pop-up and what its two buttons lead to.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/components/button.h"
#include "puzzle/battle_layer.h"
#include "puzzle/battle_test_world.h"
#include "rewards/bonus_layer.h"
#include "puzzle/pass_level_layer.h"

namespace zorvek::battle_test {
namespace {

// Columns [1 3] [0 0] [2 4]: taking the 0s leaves no pair.
const std::vector<std::string> kLastMove = {
    "304",
    "102",
};

// Compares whole strings, level number included, so "201003:1" does not match "201003:10".
bool Contains(const std::vector<std::string>& events, const std::string& event) {
    return std::ranges::find(events, event) != events.end();
}

bool HasForm(framework::UIComponent& ui, UIFormId id) {
    return UIExtension::HasUIForm(ui, id, {});
}

class BattleLevelEnd : public ::testing::Test {
  protected:
    // The battle screen at `level` with `score` on the last-move board; the tap is made.
    BattleLayer& PlayLastMove(int level, int score, std::int64_t target) {
        // Level and score are set before the screen opens, since it reads them while opening.
        BattleWorld::Player().SetLevel(level);
        BattleWorld::Player().SetScore(score);
        BattleLayer& battle = world.OpenBattleOn(BattleWorld::Layout(kLastMove, target));
        // Opening reports a level start too. Clearing here means that a 201001 event found later
        // comes from a restart or from the next level.
        world.ClearTrace();
        // The pair of 0s scores 5 * 2 * 2 = 20 and leaves [1 3] [2 4], where no neighbours match.
        // The call returns right after the tap, so callers run the frames in which the board ends.
        world.Tap(1, 0);
        return battle;
    }

    LogLines logs;
    BattleWorld world;
};

TEST_F(BattleLevelEnd, FinishedBoardShakesTwiceThenClearsBlockByBlockWithoutPoints) {
    // With a target of 100000 the 20 points fall far short, so this board ends as a failure.
    BattleLayer& battle = PlayLastMove(1, 0, 100000);
    ASSERT_TRUE(world.FramesUntil([&] { return battle.Grid().GetBlockById(0).State == BlockState::Stable; }));
    const engine::Node& picture = battle.Blocks[0]->MainImage->GetNode();
    int dips = 0;
    bool dipped = false;
    int frame = 0;
    int shakeStart = -1;
    // Runs until the first block is cleared. The limit of 200 frames stops the loop if that never
    // happens.
    while (battle.Blocks[0]->rect().IsActiveSelf() && frame < 200) {
        const float scale = picture.GetLocalScale().x;
        if (shakeStart < 0 && scale < 0.999f) shakeStart = frame;
        // Counts a dip when the scale passes below 0.95, not for each frame spent there. The
        // dipped flag is set again every frame, so the picture has to grow back above 0.95 before
        // another dip counts.
        if (scale < 0.95f && !dipped) ++dips;
        dipped = scale < 0.95f;
        world.Frames(1);
        ++frame;
    }
    EXPECT_EQ(dips, 2);
    // From the first shrinking to the first removal takes 1 s for both shakes, within three frames
    // at 60 per second.
    EXPECT_NEAR(static_cast<float>(frame - shakeStart) / 60.0f, 1.0f, 0.05f);
    // The other three go one after another, column by column, bottom-up.
    EXPECT_TRUE(battle.Blocks[1]->rect().IsActiveSelf());
    // Ids go column by column: 0 and 1 in the first, 2 and 3 for the 0s already taken, 4 and 5 in
    // the last. One step of 0.05 s after block 0, block 1 is gone and block 4 still waits.
    world.Seconds(0.07f);
    EXPECT_FALSE(battle.Blocks[1]->rect().IsActiveSelf());
    EXPECT_TRUE(battle.Blocks[4]->rect().IsActiveSelf());
    // Still the 20 points of the last tap: blocks cleared at the end of a board add nothing.
    EXPECT_EQ(PlayerService::Instance().GetScore(), 20);
}

TEST_F(BattleLevelEnd, FailedBoardStartsTheSameLevelAgain) {
    BattleLayer& battle = PlayLastMove(3, 0, 100000);
    // The restart happens in the same frame as the failure report, so the checks below need no
    // further waiting.
    ASSERT_TRUE(world.FramesUntil([&] { return Contains(world.Analytics(), "201002:3"); }));
    EXPECT_TRUE(logs.Contains("游戏结束"));
    EXPECT_TRUE(logs.Contains("挑战失败"));
    EXPECT_TRUE(Contains(world.Analytics(), "201001:3"));
    EXPECT_EQ(BattleWorld::Player().Level(), 3);
    // Failing does not take points away; the next try starts from the 20 earned here.
    EXPECT_EQ(PlayerService::Instance().GetScore(), 20);
    // The small test board is replaced by one of the full size, 10 by 10.
    EXPECT_EQ(battle.Size, (engine::Vector2Int{10, 10}));
    EXPECT_TRUE(battle.Controlable);
    EXPECT_EQ(world.FormOpens("PassLevelLayer"), 0);
    const auto posts = world.Traced("http");
    EXPECT_TRUE(std::ranges::any_of(posts, [](const nlohmann::json& post) {
        return post["url"].get<std::string>().find("uploadData") != std::string::npos;
    }));
}

TEST_F(BattleLevelEnd, PassedLevelAdvancesAndOpensThePassLevelPopUp) {
    // 790 + 20 = 810 passes the target of 800.
    PlayLastMove(1, 790, 800);
    // The running score passed the target with this tap: the praise shows at once after the fall.
    ASSERT_TRUE(world.FramesUntil([&] { return world.ShownEntities("ArtTextPass") == 1; }));
    ASSERT_TRUE(world.FramesUntil([&] { return HasForm(world.UI(), UIFormId::PassLevelLayer); }));
    const std::vector<std::string> events = world.Analytics();
    EXPECT_TRUE(Contains(events, "201003:1"));
    EXPECT_FALSE(Contains(events, "201002:1"));
    EXPECT_TRUE(logs.Contains("下一关"));
    // The level goes up when the pop-up opens, before the player has pressed either of its
    // buttons.
    EXPECT_EQ(BattleWorld::Player().Level(), 2);
    EXPECT_EQ(world.SoundCount("Bonus"), 1);
}

TEST_F(BattleLevelEnd, TargetAlreadyPassedBeforeTheBoardCountsOnTheFirstRemoval) {
    // The score is above the target before the tap, so no tap ever crosses it. The level must
    // still be reported as passed after a removal.
    PlayLastMove(1, 5000, 800);
    ASSERT_TRUE(world.FramesUntil([&] { return HasForm(world.UI(), UIFormId::PassLevelLayer); }));
    EXPECT_TRUE(Contains(world.Analytics(), "201003:1"));
}

TEST_F(BattleLevelEnd, PassLevelPopUpWaitsForOpenPopUps) {
    BattleLayer& battle = PlayLastMove(1, 790, 800);
    // A pop-up of "Second" opened during the clearing; the toast template closes itself after 1.2 s.
    ASSERT_TRUE(world.FramesUntil([&] { return !battle.Blocks[0]->rect().IsActiveSelf(); }));
    world.UI().OpenUIForm("Assets/GameMain/GMResources/UI/UIForms/MsgDialog.json", "Second");
    ASSERT_TRUE(world.FramesUntil([&] { return Contains(world.Analytics(), "201003:1"); }));
    world.Frames(2);
    // Confirms that the message is still open; without this, the absence of the other pop-up would
    // not prove that it was waiting.
    EXPECT_EQ(UIExtension::GetIUICount(world.UI(), "Second"), 1);
    EXPECT_FALSE(HasForm(world.UI(), UIFormId::PassLevelLayer));
    // The pass is reported already, but the level stays at 1 until the pop-up can open.
    EXPECT_EQ(BattleWorld::Player().Level(), 1);
    ASSERT_TRUE(world.FramesUntil([&] { return UIExtension::GetIUICount(world.UI(), "Second") == 0; }));
    // Ten frames at most: the pop-up must follow soon after the last open one has gone.
    ASSERT_TRUE(world.FramesUntil([&] { return HasForm(world.UI(), UIFormId::PassLevelLayer); }, 10));
    EXPECT_EQ(BattleWorld::Player().Level(), 2);
}

class BattlePassLevelPopUp : public BattleLevelEnd {
  protected:
    PassLevelLayer& OpenPopUp() {
        PlayLastMove(1, 790, 800);
        EXPECT_TRUE(world.FramesUntil([&] { return HasForm(world.UI(), UIFormId::PassLevelLayer); }));
        // Leaves in the trace only what the pop-up's own buttons cause.
        world.ClearTrace();
        return *dynamic_cast<PassLevelLayer*>(
            UIExtension::GetUIForm(world.UI(), UIFormId::PassLevelLayer, {}));
    }
    static void Click(PassLevelLayer& popUp, const char* path) {
        engine::Node* node = popUp.GetNode().Find(path);
        ASSERT_NE(node, nullptr) << path;
        EXPECT_TRUE(node->GetComponent<engine::Button>()->Click());
    }
};

TEST_F(BattlePassLevelPopUp, SkipStartsTheNextLevelAfterAnInterstitial) {
    PassLevelLayer& popUp = OpenPopUp();
    Click(popUp, "Panel/CloseButton");
    // No frame has run since the click, so closing the pop-up, asking for the interstitial and
    // starting level 2 all take place inside it.
    EXPECT_FALSE(HasForm(world.UI(), UIFormId::PassLevelLayer));
    ASSERT_FALSE(world.Ads().requests.empty());
    EXPECT_EQ(world.Ads().requests.back().type, AdsType::AT_Interstitial);
    EXPECT_EQ(world.Ads().requests.back().placeId, "3003");
    EXPECT_TRUE(Contains(world.Analytics(), "201001:2"));
    BattleLayer& battle = *BattleLayer::Instance;
    EXPECT_EQ(battle.LevelText->GetText(), "2");
    EXPECT_EQ(battle.TargetScoreText->GetText(), "1650");
    // The skipped bonus now waits on the battle screen's button.
    world.Frames(2);
    EXPECT_TRUE(battle.GetButton->GetNode().IsActiveSelf());
    EXPECT_EQ(battle.RedHintText->GetText(), "1");
}

TEST_F(BattlePassLevelPopUp, WatchedVideoClosesItAndAsksForTheBonusPopUp) {
    PassLevelLayer& popUp = OpenPopUp();
    Click(popUp, "Panel/OpenButton");
    ASSERT_FALSE(world.Ads().requests.empty());
    EXPECT_EQ(world.Ads().requests.back().type, AdsType::AT_RewardVideo);
    EXPECT_EQ(world.Ads().requests.back().placeId, "1001");
    EXPECT_FALSE(HasForm(world.UI(), UIFormId::PassLevelLayer));
    ASSERT_TRUE(world.FramesUntil([&] { return HasForm(world.UI(), UIFormId::BonusLayer); }, 10));
    const auto* bonus = dynamic_cast<const BonusLayer*>(UIExtension::GetUIForm(world.UI(), UIFormId::BonusLayer));
    ASSERT_NE(bonus, nullptr);
    // The bonus pop-up is told that it comes from a passed level, unlike the one opened by an icon
    // on the board.
    EXPECT_TRUE(bonus->NextLevel);
}

TEST_F(BattlePassLevelPopUp, FailedVideoShowsTheMessageAndKeepsThePopUp) {
    const CallBackStatus outcomes[] = {CallBackStatus::CALL_FALIED, CallBackStatus::CALL_LOADFALIED,
                                       CallBackStatus::CALL_ERROR, CallBackStatus::CALL_CANCEL};
    PassLevelLayer& popUp = OpenPopUp();
    // One pop-up serves all four outcomes, which works because a failed or cancelled video leaves
    // it open to be pressed again.
    for (const CallBackStatus outcome : outcomes) {
        world.Ads().outcome = outcome;
        Click(popUp, "Panel/OpenButton");
        world.Frames(3);
        EXPECT_TRUE(HasForm(world.UI(), UIFormId::PassLevelLayer));
        // Cancelling is the player's own choice and brings no message; the other three outcomes
        // do.
        const bool failure = outcome != CallBackStatus::CALL_CANCEL;
        EXPECT_EQ(HasForm(world.UI(), UIFormId::MsgDialog), failure) << static_cast<int>(outcome);
        if (const UGuiForm* message = UIExtension::GetUIForm(world.UI(), UIFormId::MsgDialog, {})) {
            EXPECT_EQ(message->GetNode().Find("Toast/messageText")->GetComponent<engine::Text>()->GetText(),
                      "广告播放失败");
        }
        // Outlasts the message's 1.2 s. Otherwise the one from the outcome before would still be
        // open in the cancel case, which expects none.
        world.Seconds(1.5f);
    }
}

}  // namespace
}  // namespace zorvek::battle_test
