// The battle screen's HUD: level, target, score roll-up, progress, money hint, bonus badge, avatar.
#include <gtest/gtest.h>

#include "puzzle/battle_layer.h"
#include "puzzle/battle_test_world.h"

namespace zorvek::battle_test {
namespace {

TEST(BattleHud, OpensOnTheLevelOfThePlayer) {
    BattleWorld world;
    BattleLayer& battle = world.OpenBattle();
    EXPECT_EQ(battle.LevelText->GetText(), "1");
    EXPECT_EQ(battle.TargetScoreText->GetText(), "800");
    EXPECT_EQ(battle.ScoreText->GetText(), "0");
    EXPECT_FLOAT_EQ(battle.PassLevelSlicer->GetValue(), 0.0f);
    ASSERT_FALSE(world.Traced("board").empty());
}

}  // namespace
}  // namespace zorvek::battle_test
