// Showing and hiding entities by data record: the checks, the logic class and group of each kind.
#include "puzzle/entity_extension.h"

#include <gtest/gtest.h>

#include <memory>

#include "framework/entity/entity_group.h"
#include "puzzle/battle_test_world.h"
#include "puzzle/star_score_entity.h"
#include "puzzle/ui_effect_entity.h"

namespace zorvek::battle_test {
namespace {

class EntityExtensionTest : public ::testing::Test {
  protected:
    // Declared before world, so it is constructed first and destroyed last, and covers the whole
    // life of the world.
    LogLines logs;
    BattleWorld world;
};

TEST_F(EntityExtensionTest, MissingRecordOrRowShowsNothing) {
    // Zero is the result for a show that did not happen. Serial ids are negative, so it can not be
    // mistaken for one of them.
    EXPECT_EQ(EntityExtension::ShowEntity(world.Entities(), "UIEffectEntity", "Effect", 0, nullptr), 0);
    EXPECT_TRUE(logs.Contains("Data is invalid."));
    EXPECT_EQ(
        EntityExtension::ShowEntity(world.Entities(), std::make_shared<UIEffectEntityData>(1.0f, 123456), 0),
        0);
    EXPECT_TRUE(logs.Contains("Can not load entity id '123456' from data table."));
    // A few frames give a load that was started despite the error time to appear.
    world.Frames(3);
    EXPECT_TRUE(world.Entities().GetAllLoadedEntities().empty());
}

TEST_F(EntityExtensionTest, ShowWithoutARecordIsReported) {
    // Goes straight to the entity component, past the null check in EntityExtension::ShowEntity,
    // with an int where a record is expected. The entity still appears and the error is logged,
    // but its record stays null, so logic classes can not count on having one.
    world.Entities().ShowEntity(-99999, "UIEffectEntity",
                                "Assets/GameMain/GMResources/Entities/ScoreBurst.json", "Effect", 0,
                                std::any(5));
    world.Frames(2);
    EXPECT_TRUE(logs.Contains("Entity data is invalid."));
    const Entity* shown = EntityExtension::GetGameEntity(world.Entities(), -99999);
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(shown->EntityDataRecord(), nullptr);
}

TEST_F(EntityExtensionTest, EachKindGetsItsLogicAndGroup) {
    BattleLayer& battle = world.OpenBattle();
    world.Entities().HideAllLoadedEntities();
    auto effect = std::make_shared<UIEffectEntityData>(0.0f, 200001);
    auto score = std::make_shared<StarScoreEntityData>(5, battle.EffectNode);
    // The id returned is the record's own, so a caller can keep either one to find the entity
    // later.
    const int effectId = EntityExtension::ShowEntity(world.Entities(), effect, 0);
    const int scoreId = EntityExtension::ShowEntity(world.Entities(), score, 0);
    EXPECT_EQ(effectId, effect->Id());
    EXPECT_EQ(scoreId, score->Id());
    world.Frames(2);

    Entity* shownEffect = EntityExtension::GetGameEntity(world.Entities(), effectId);
    ASSERT_NE(dynamic_cast<UIEffectEntity*>(shownEffect), nullptr);
    EXPECT_EQ(shownEffect->GetEntity().GetEntityGroup()->GetName(), "Effect");
    EXPECT_EQ(shownEffect->GetNode().GetName(), "[Entity " + std::to_string(effectId) + "]");
    // Compares shared pointers: the entity holds the very record that was passed in, not a copy.
    EXPECT_EQ(shownEffect->EntityDataRecord(), effect);
    Entity* shownScore = EntityExtension::GetGameEntity(world.Entities(), scoreId);
    ASSERT_NE(dynamic_cast<StarScoreEntity*>(shownScore), nullptr);
    EXPECT_EQ(shownScore->GetEntity().GetEntityGroup()->GetName(), "UI");
    // A UI entity lives under its record's parent while shown.
    EXPECT_EQ(shownScore->GetNode().GetParent(), battle.EffectNode);

    // After this the id no longer finds the entity, but the old pointer is still read below: its
    // node must have left the battle screen's tree.
    EntityExtension::HideEntity(world.Entities(), *shownScore);
    EXPECT_EQ(EntityExtension::GetGameEntity(world.Entities(), scoreId), nullptr);
    EXPECT_NE(shownScore->GetNode().GetParent(), battle.EffectNode);
}

}  // namespace
}  // namespace zorvek::battle_test
