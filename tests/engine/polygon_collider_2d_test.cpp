#include "engine/components/polygon_collider_2d.h"

#include <gtest/gtest.h>

#include "engine/node.h"

namespace {

using engine::Vector2;

TEST(PolygonCollider2DTest, AConcaveOutlineCoversItsInsideThroughTheNodesTransform) {
    // An L: the square 0..200 without its top-right quarter, on a node moved to (1000, 500) and
    // drawn twice as big, so local (x, y) is world (1000 + 2x, 500 + 2y).
    engine::Node node("Area");
    node.SetAnchoredPosition({1000.0f, 500.0f});
    node.SetLocalScale({2.0f, 2.0f, 1.0f});
    auto& collider = node.AddComponent<engine::PolygonCollider2D>();
    collider.SetPoints({{0, 0}, {200, 0}, {200, 100}, {100, 100}, {100, 200}, {0, 200}});
    struct Case {
        Vector2 local;
        bool covered;
    };
    const Case cases[] = {{{50, 150}, true},  {{150, 50}, true},  {{150, 150}, false},
                          {{250, 50}, false}, {{-10, 50}, false}, {{50, 210}, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.local.x << ", " << c.local.y);
        EXPECT_EQ(collider.OverlapPoint({1000.0f + 2.0f * c.local.x, 500.0f + 2.0f * c.local.y}), c.covered);
    }
    collider.SetPoints({{0, 0}, {200, 0}});
    EXPECT_FALSE(collider.ContainsLocalPoint({100.0f, 0.0f}));
}

}  // namespace
