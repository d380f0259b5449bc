// Block views: the design-time preparation and the colour a board gives them.
#include <gtest/gtest.h>

#include "engine/components/image.h"
#include "engine/node.h"
#include "puzzle/battle_test_world.h"
#include "puzzle/star_block.h"

namespace zorvek::battle_test {
namespace {

TEST(StarBlockTest, SetNamesTheViewAfterItsPlaceAndFindsItsPicture) {
    engine::Node board("Board");
    // The highest index looked up is 42, so 43 children are needed. All of them start with the
    // same name, which leaves Set as the only source of the differing names.
    for (int i = 0; i < 43; ++i) {
        engine::Node& view = *board.CreateChild("view");
        view.CreateChild("BlockImage")->AddComponent<engine::Image>();
        view.AddComponent<StarBlock>();
    }
    const struct {
        int index;
        const char* name;
    } cases[] = {{0, "Block_00"}, {7, "Block_07"}, {42, "Block_42"}};
    for (const auto& c : cases) {
        StarBlock& block = *board.GetChild(static_cast<std::size_t>(c.index))->GetComponent<StarBlock>();
        // The id comes from the view's place among its siblings and is padded to two digits in the
        // name, so child 7 becomes Block_07.
        block.Set();
        EXPECT_EQ(block.Id, c.index);
        EXPECT_EQ(block.GetNode().GetName(), c.name);
        EXPECT_EQ(block.MainImage, block.GetNode().FindChild("BlockImage")->GetComponent<engine::Image>());
    }
}

TEST(StarBlockTest, TemplateViewsCarryTheirIdsAndTakeTheSpriteOfTheirType) {
    LogLines logs;
    BattleWorld world;
    // Rows are given top first while ids run up each column from the left, so this 2 by 2 layout
    // uses ids 0 to 3. View 4 then has no block to show, which is why it is expected to be
    // inactive.
    BattleLayer& battle = world.OpenBattleOn(BattleWorld::Layout({"34", "01"}));
    ASSERT_EQ(battle.Blocks.size(), 100u);
    for (std::size_t i = 0; i < battle.Blocks.size(); ++i) {
        EXPECT_EQ(battle.Blocks[i]->Id, static_cast<int>(i));
        EXPECT_EQ(battle.Blocks[i]->GetNode().GetName(), StarBlock::BlockName(static_cast<int>(i)));
    }
    // Column 1 bottom-up is [1 4]: block 3 is the 4.
    const StarBlock& block = *battle.Blocks[3];
    EXPECT_EQ(block.TypeId, 4);
    EXPECT_EQ(block.State, BlockState::Stable);
    EXPECT_EQ(block.MainImage->GetSprite(), UIUtils::SpriteDict.at("Game/YXJM_kuai_4"));
    EXPECT_FALSE(battle.Blocks[4]->GetNode().IsActiveSelf());
}

}  // namespace
}  // namespace zorvek::battle_test
