// The score pop-up: pop in, pause, fly to the score label, burst there, roll the score, go.
#include <gtest/gtest.h>

#include <memory>

#include "puzzle/battle_test_world.h"
#include "puzzle/entity_extension.h"
#include "puzzle/star_score_entity.h"

namespace zorvek::battle_test {
namespace {

class StarScoreEntityTest : public ::testing::Test {
  protected:
    // A pop-up of `score` shown at `from` on an open battle screen, once it is on show.
    StarScoreEntity& Show(int score, engine::Vector3 from) {
        BattleLayer& battle = world.OpenBattle();
        // Leaves the pop-up alone on the screen, so entities from opening the battle can not
        // disturb the counts.
        world.Entities().HideAllLoadedEntities();
        auto data = std::make_shared<StarScoreEntityData>(score, battle.EffectNode);
        data->SetPosition(from);
        id = EntityExtension::ShowEntity(world.Entities(), data, 0);
        EXPECT_TRUE(world.FramesUntil([&] { return world.Entities().HasEntity(id); }, 5));
        return *dynamic_cast<StarScoreEntity*>(EntityExtension::GetGameEntity(world.Entities(), id));
    }

    LogLines logs;
    BattleWorld world;
    // Set by Show, so the tests can watch for the pop-up's removal after it has flown.
    int id = 0;
};

TEST_F(StarScoreEntityTest, FliesToTheScoreLabelAndRollsTheScoreOnArrival) {
    const engine::Vector3 from{300.0f, 500.0f, 0.0f};
    StarScoreEntity& popUp = Show(25, from);
    // The player's score rises at once, while the shown score must stay at 0 until the pop-up
    // arrives.
    PlayerService::Instance().AddScore(25);
    BattleLayer& battle = *BattleLayer::Instance;
    const engine::Vector3 label = battle.ScoreText->GetNode().GetWorldPosition();
    EXPECT_EQ(popUp.ScoreText->GetText(), "+25");
    EXPECT_EQ(popUp.GetNode().GetWorldPosition(), from);
    EXPECT_LT(popUp.GetNode().GetLocalScale().x, 0.5f);

    // Popped in by 0.3 s and still in place through the 0.1 s pause.
    world.Seconds(0.35f);
    EXPECT_NEAR(popUp.GetNode().GetLocalScale().x, 1.0f, 1e-3f);
    EXPECT_NEAR(popUp.GetNode().GetWorldPosition().y, from.y, 1e-3f);
    // Now 0.55 s in, about 0.15 s into the flight, so the pop-up must be strictly between its
    // start and the label.
    world.Seconds(0.2f);
    const float y = popUp.GetNode().GetWorldPosition().y;
    EXPECT_GT(y, from.y);
    EXPECT_LT(y, label.y);
    EXPECT_EQ(battle.ShowScore, 0);

    ASSERT_TRUE(world.FramesUntil([&] { return !world.Entities().HasEntity(id); }, 30));
    // The burst is a new entity shown on arrival, and it needs a moment to load.
    world.Frames(2);
    EXPECT_EQ(world.ShownEntities("ScoreBurst"), 1);
    // Looked up by asset path, since the test never learns the id that the burst was given.
    const framework::Entity* burst =
        world.Entities().GetEntity("Assets/GameMain/GMResources/Entities/ScoreBurst.json");
    ASSERT_NE(burst, nullptr);
    EXPECT_NEAR(burst->GetNode().GetWorldPosition().y, label.y, 1e-2f);
    // Enough time for the shown score to roll from 0 to 25.
    world.Seconds(0.4f);
    EXPECT_EQ(battle.ShowScore, 25);
    // With the 0.4 s before, the burst has had about 1.6 s to remove itself.
    world.Seconds(1.2f);
    EXPECT_EQ(world.ShownEntities("ScoreBurst"), 0);
}

TEST_F(StarScoreEntityTest, TrailFollowsTheScreenScaleWhileFlying) {
    world.OpenBattle().GetNode().SetLocalScale({0.5f, 0.5f, 1.0f});
    // Show opens the battle again, so the 0.5 scale set above has to survive that second call.
    StarScoreEntity& popUp = Show(5, {100.0f, 100.0f, 0.0f});
    EXPECT_FLOAT_EQ(popUp.trail->GetWidthMultiplier(), popUp.BaseWidth * 0.5f);
    ASSERT_TRUE(world.FramesUntil([&] { return !world.Entities().HasEntity(id); }, 60));
    // The width returns to its base when the pop-up goes, so a later flight does not start from a
    // scaled value.
    EXPECT_FLOAT_EQ(popUp.trail->GetWidthMultiplier(), popUp.BaseWidth);
}

}  // namespace
}  // namespace zorvek::battle_test
