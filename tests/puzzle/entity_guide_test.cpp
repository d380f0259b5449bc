// The tutorial hand points at its block while its bubble stays centred across the screen.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "puzzle/battle_test_world.h"
#include "puzzle/entity_extension.h"
#include "puzzle/guide_entity.h"

namespace zorvek::battle_test {
namespace {

TEST(GuideEntityTest, HandAtItsBlockBubbleCentredAndClearedOnHide) {
    LogLines logs;
    BattleWorld world;
    BattleLayer& battle = world.OpenBattle();
    world.Entities().HideAllLoadedEntities();
    const std::vector<int> ids = {0, 1};
    auto data = std::make_shared<GuideEntityData>(&battle.GetNode(), 100003, ids);
    const engine::Vector3 block = battle.Blocks[1]->rect().GetWorldPosition();
    // The position is written to the record before showing; the hand takes its place from there.
    data->SetPosition(block);
    // The id is stored before the show call, as Instance is filled only once the hand has
    // appeared. Both are static and so outlive this test's world.
    GuideEntity::InstanceId = data->Id();
    EntityExtension::ShowEntity(world.Entities(), data, 0);
    ASSERT_TRUE(world.FramesUntil([] { return GuideEntity::Instance != nullptr; }, 5));

    const GuideEntity& hand = *GuideEntity::Instance;
    EXPECT_EQ(hand.GetNode().GetParent(), &battle.GetNode());
    EXPECT_EQ(hand.GetNode().GetWorldPosition(), block);
    // Only x is compared: the bubble is centred across the screen while the hand stands at the
    // block.
    EXPECT_FLOAT_EQ(hand.HintBubble->GetWorldPosition().x, battle.GetNode().GetWorldPosition().x);
    EXPECT_EQ(hand.GuideData, data);

    world.Entities().HideEntity(GuideEntity::InstanceId);
    EXPECT_EQ(GuideEntity::Instance, nullptr);
    // The record is shared with the entity, so the ids cleared on hiding are gone for this holder
    // too.
    EXPECT_TRUE(data->GuideBlockIds.empty());
}

}  // namespace
}  // namespace zorvek::battle_test
