// Entity data records: serial ids in order of creation, type ids and the guide's own id list.
#include "puzzle/entity_data.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/node.h"
#include "puzzle/art_text_entity_data.h"
#include "puzzle/entity_data_auto_id.h"
#include "puzzle/entity_extension.h"
#include "puzzle/guide_entity_data.h"
#include "puzzle/star_score_entity_data.h"
#include "puzzle/ui_effect_entity_data.h"

namespace zorvek {
namespace {

TEST(EntityData, SerialIdsCountDownInOrderOfCreation) {
    engine::Node parent("Parent");
    // A braced list is evaluated left to right, so the ids are drawn in the order written here;
    // function arguments would not promise that.
    const std::vector<int> ids = {
        EntityDataAutoId(7).Id(),
        StarScoreEntityData(5, &parent).Id(),
        ArtTextEntityData(2.0f, &parent, 100001).Id(),
        UIEffectEntityData(1.5f, 200003).Id(),
        EntityData(9).Id(),
    };
    EXPECT_LT(ids.front(), 0);
    // A step of exactly one across different record classes shows that they draw from one shared
    // counter.
    for (std::size_t i = 1; i < ids.size(); ++i) EXPECT_EQ(ids[i], ids[i - 1] - 1);
    // The next direct call continues the same sequence, so the records take their ids from this
    // generator.
    EXPECT_EQ(EntityExtension::GenerateSerialId(), ids.back() - 1);
}

TEST(EntityData, RecordsKeepTheirKindAndPlacement) {
    engine::Node parent("Parent");
    const EntityData given(42, 200001);
    EXPECT_EQ(given.Id(), 42);
    EXPECT_EQ(given.TypeId(), 200001);
    EXPECT_EQ(given.Position(), (engine::Vector3{}));
    EXPECT_EQ(given.Rotation(), engine::Quaternion::Identity());

    const StarScoreEntityData score(25, &parent);
    // The constructor is given no type id; the score record fixes its own.
    EXPECT_EQ(score.TypeId(), 100000);
    EXPECT_EQ(score.Score, 25);
    EXPECT_EQ(score.Parent.Get(), &parent);
    EXPECT_FLOAT_EQ(UIEffectEntityData(1.5f, 200002).DespawnTime, 1.5f);
}

TEST(EntityData, GuideKeepsItsOwnCopyOfTheIds) {
    engine::Node parent("Parent");
    std::vector<int> ids = {3, 4, 13};
    const GuideEntityData guide(&parent, 100003, ids);
    // Emptying the caller's list after construction would empty the guide's too if it held a
    // reference.
    ids.clear();
    EXPECT_EQ(guide.GuideBlockIds, (std::vector<int>{3, 4, 13}));
    EXPECT_EQ(guide.TypeId(), 100003);
}

}  // namespace
}  // namespace zorvek
