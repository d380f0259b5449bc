#include "ui/ui_polygon_button.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/components/button.h"
#include "ui/widget_scene.h"

namespace {

using engine::Vector2;

TEST(UIPolygonButtonTest, TakesThePointerOnlyInsideItsPolygon) {
    zorvek_test::WidgetScene world;
    // The lower-left half of a 400 x 400 square (x + y <= 0 locally), drawn at half size at the
    // canvas centre, so local (x, y) is canvas (540 + x / 2, 960 + y / 2).
    engine::Node& area = world.Add(R"({"sizeDelta": [400, 400], "scale": 0.5, "components": [
        {"type": "PolygonCollider2D", "points": [[-200, -200], [200, -200], [-200, 200]]},
        {"type": "UIPolygonButton"}, {"type": "Button"}]})");
    int clicks = 0;
    area.GetComponent<engine::Button>()->OnClick().AddListener([&clicks] { ++clicks; });
    struct Case {
        Vector2 point;
        bool inside;
    };
    const Case cases[] = {{{490.0f, 910.0f}, true},
                          {{465.0f, 1010.0f}, true},
                          {{590.0f, 1010.0f}, false},
                          {{615.0f, 910.0f}, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.point.x << ", " << c.point.y);
        const int before = clicks;
        world.Tap(c.point);
        EXPECT_EQ(clicks - before, c.inside ? 1 : 0);
    }
    // Without a polygon the button takes nothing.
    world.Add(R"({"anchoredPosition": [0, 500], "components": [{"type": "UIPolygonButton"}]})");
    EXPECT_EQ(world.input.Raycast({540.0f, 1460.0f}), nullptr);

    std::string error;
    EXPECT_EQ(zorvek_test::WidgetScene::Parse(
                  R"({"components": [{"type": "PolygonCollider2D", "points": [[0, 0], [1, 1]]}]})", error),
              nullptr);
    EXPECT_NE(error.find("points: expected a list of at least three [x, y] points"), std::string::npos)
        << error;
}

}  // namespace
