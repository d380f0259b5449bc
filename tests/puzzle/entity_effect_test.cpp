// Praise texts and particle effects: gravity in proportion to the screen, self-removal, centring.
#include <gtest/gtest.h>

#include <memory>

#include "puzzle/art_text_entity.h"
#include "puzzle/battle_test_world.h"
#include "puzzle/entity_extension.h"
#include "puzzle/ui_effect_entity.h"

namespace zorvek::battle_test {
namespace {

class EntityEffectTest : public ::testing::Test {
  protected:
    // Opens the battle screen at the given scale and clears every entity loaded with it. The scale
    // is set before a test shows its own entity, so the gravity expected is the base value times
    // this scale.
    BattleLayer& Battle(float worldScale) {
        BattleLayer& battle = world.OpenBattle();
        battle.GetNode().SetLocalScale({worldScale, worldScale, 1.0f});
        world.Entities().HideAllLoadedEntities();
        return battle;
    }
    template <typename Logic>
    Logic& Shown(int id) {
        // Showing may take some frames, so the entity is awaited before its logic is fetched.
        // Tests go on reading the returned reference after the entity is hidden, which relies on
        // the hidden object staying alive.
        EXPECT_TRUE(world.FramesUntil([&] { return world.Entities().HasEntity(id); }, 5));
        return *dynamic_cast<Logic*>(EntityExtension::GetGameEntity(world.Entities(), id));
    }
    template <typename Logic>
    static void ExpectGravity(const Logic& entity, float scale) {
        // An empty particle list would let the loop below pass without checking anything.
        ASSERT_FALSE(entity.Particle.empty());
        ASSERT_EQ(entity.Particle.size(), entity.BaseGravity.size());
        for (std::size_t i = 0; i < entity.Particle.size(); ++i) {
            EXPECT_FLOAT_EQ(entity.Particle[i]->GetGravityModifierMultiplier(),
                            entity.BaseGravity[i] * scale);
        }
    }

    LogLines logs;
    BattleWorld world;
};

TEST_F(EntityEffectTest, ExplosionFallsWithTheScreenScaleAndGoesAfterItsTime) {
    Battle(0.5f);
    const int id =
        EntityExtension::ShowEntity(world.Entities(), std::make_shared<UIEffectEntityData>(1.5f, 200003), 0);
    auto& effect = Shown<UIEffectEntity>(id);
    ExpectGravity(effect, 0.5f);
    // With a base of zero the scaled and unscaled gravity would be equal and the checks here would
    // prove nothing.
    EXPECT_GT(effect.BaseGravity.front(), 0.0f);
    // 1.4 s falls short of the 1.5 s despawn time; another 0.15 s makes 1.55 s and passes it.
    world.Seconds(1.4f);
    EXPECT_TRUE(world.Entities().HasEntity(id));
    world.Seconds(0.15f);
    EXPECT_FALSE(world.Entities().HasEntity(id));
    // Hiding puts the base gravity back, so a second showing of the same object would not multiply
    // 0.5 by 0.5.
    ExpectGravity(effect, 1.0f);
}

TEST_F(EntityEffectTest, PraiseTextSitsInTheMiddleOfItsParent) {
    BattleLayer& battle = Battle(0.5f);
    const int id = EntityExtension::ShowEntity(
        world.Entities(), std::make_shared<ArtTextEntityData>(2.0f, battle.EffectNode, 100002), 0);
    auto& praise = Shown<ArtTextEntity>(id);
    EXPECT_EQ(praise.GetNode().GetParent(), battle.EffectNode);
    EXPECT_EQ(praise.GetNode().GetAnchoredPosition(), (engine::Vector2{0.0f, 0.0f}));
    ExpectGravity(praise, 0.5f);
    world.Seconds(2.05f);
    EXPECT_FALSE(world.Entities().HasEntity(id));
    ExpectGravity(praise, 1.0f);
}

TEST_F(EntityEffectTest, NoDespawnTimeStaysUntilHidden) {
    BattleLayer& battle = Battle(1.0f);
    const int id = EntityExtension::ShowEntity(
        world.Entities(), std::make_shared<ArtTextEntityData>(0.0f, battle.EffectNode, 100001), 0);
    // Called only to wait until the entity is on show; the returned reference is not needed.
    Shown<ArtTextEntity>(id);
    world.Seconds(5.0f);
    EXPECT_TRUE(world.Entities().HasEntity(id));
}

}  // namespace
}  // namespace zorvek::battle_test
