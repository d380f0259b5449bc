// The board with the reduced-motion switch on and off: the same rules and points, without the motion.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "data/store/gm_dictionary_data.h"
#include "puzzle/battle_layer.h"
#include "puzzle/battle_test_world.h"
#include "puzzle/guide_entity.h"
#include "support/board_model.h"

namespace zorvek::battle_test {
namespace {

using Types = std::vector<std::vector<int>>;

void SetReducedMotion(bool on) {
    GMDictionaryData::Instance().SetValue("ReducedMotionSwitch", on ? 1 : 0, false);
}

// Columns bottom-up: [0 1 1] [0 0 0] [4 3 2]. The four 0s go: column 0 falls a row, column 1
// empties and column 2 slides into its place; the 1s keep the board alive.
const std::vector<std::string> kFallAndSlide = {
    "102",
    "103",
    "004",
};

struct TapResult {
    Types types;
    int score = 0;
    // Frames in which a falling or sliding block was seen between its start and its cell.
    int framesInMotion = 0;
};

TapResult TapWithReducedMotion(bool on) {
    BattleWorld world;
    SetReducedMotion(on);
    BattleLayer& battle = world.OpenBattleOn(BattleWorld::Layout(kFallAndSlide));
    const engine::Node& falling = battle.GetBlock(0, 2)->rect();
    const engine::Node& sliding = battle.GetBlock(2, 0)->rect();
    const float fallFrom = falling.GetAnchoredPosition().y;
    const float fallTo = battle.MapPosToPos({0, 1}).y;
    const float slideFrom = sliding.GetAnchoredPosition().x;
    const float slideTo = battle.MapPosToPos({1, 0}).x;
    TapResult result;
    world.Tap(0, 0);
    const auto between = [](float value, float from, float to) {
        return value < std::max(from, to) && value > std::min(from, to);
    };
    const bool settled = world.FramesUntil([&] {
        result.framesInMotion += between(falling.GetAnchoredPosition().y, fallFrom, fallTo) ||
                                 between(sliding.GetAnchoredPosition().x, slideFrom, slideTo);
        return battle.Controlable;
    });
    EXPECT_TRUE(settled);
    result.types = world.Types();
    result.score = PlayerService::Instance().GetScore();
    return result;
}

TEST(BattleMotion, ReducedMotionLandsFallsAndSlidesInOneFrameAndLeavesTheBoardAsItWas) {
    const TapResult moving = TapWithReducedMotion(false);
    const TapResult still = TapWithReducedMotion(true);
    EXPECT_GT(moving.framesInMotion, 2);
    EXPECT_EQ(still.framesInMotion, 0);
    EXPECT_EQ(still.types, moving.types);
    EXPECT_EQ(still.score, moving.score);
    EXPECT_EQ(still.score, 80);
    Types layout;
    for (const auto& column : BattleWorld::Layout(kFallAndSlide).Map)
        layout.emplace_back(column.begin(), column.end());
    EXPECT_EQ(still.types, test::BoardModel(layout).Tap(0, 0).TypesByColumn());
}

// The hint shakes the pictures of its group and the tutorial hand bounces; both stay still with
// reduced motion, while the hint goes on as before.
TEST(BattleMotion, ReducedMotionKeepsTheHintShakeAndTheHandStill) {
    for (const bool on : {false, true}) {
        BattleWorld world;
        SetReducedMotion(on);
        BattleWorld::Player().SetGuideStep(0);
        BattleLayer& battle = world.OpenBattleOn(BattleWorld::Layout(kFallAndSlide));
        ASSERT_TRUE(world.FramesUntil([] { return GuideEntity::Instance != nullptr; }, 60)) << on;
        const engine::Node& hand = *GuideEntity::Instance->GetNode().FindChild("Hand");
        float smallestPicture = 1.0f;
        float smallestHand = 1.0f;
        for (int frame = 0; frame < 60; ++frame) {
            world.Frames(1);
            for (const StarBlock* block : battle.Blocks) {
                smallestPicture = std::min(smallestPicture, block->MainImage->GetNode().GetLocalScale().x);
            }
            smallestHand = std::min(smallestHand, hand.GetLocalScale().x);
        }
        EXPECT_EQ(smallestPicture < 0.95f, !on) << on;
        EXPECT_EQ(smallestHand < 0.95f, !on) << on;
    }
}

}  // namespace
}  // namespace zorvek::battle_test
