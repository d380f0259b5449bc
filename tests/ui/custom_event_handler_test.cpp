/*
 * Replays a hover, a tap and a short drag over one widget and checks which handler actions fire
 * and in which order. Each action appends its name to one shared list, so a missing, extra or
 * reordered event shows up in a single comparison.
 */
#include "ui/custom_event_handler.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ui/widget_scene.h"

namespace {

using engine::Vector2;

TEST(CustomEventHandlerTest, ForwardsThePointerEventsOfAnInvisibleRectangle) {
    zorvek_test::WidgetScene world;
    engine::Node& pad = world.Add(
        R"({"sizeDelta": [200, 200], "components": [{"type": "GraphicRect"}, {"type": "CustomEventHandler"}]})");
    auto& handler = *pad.GetComponent<zorvek::CustomEventHandler>();
    std::vector<std::string> calls;
    const auto record = [&calls](const char* name) {
        // The name is captured by value because the action runs long after record has returned.
        return [&calls, name](const engine::PointerEventData&) { calls.emplace_back(name); };
    };
    handler.ActionDrag = record("drag");
    handler.ActionEndDrag = record("endDrag");
    handler.ActionPointerClick = record("click");
    handler.ActionPointerDown = record("down");
    handler.ActionPointerUp = record("up");
    handler.ActionPointerEnter = record("enter");
    handler.ActionPointerExit = record("exit");

    const Vector2 centre{540.0f, 960.0f};
    // This point lies outside the pad, so the move to the centre is what raises the enter.
    world.input.PointerMove({100.0f, 100.0f});
    world.input.PointerMove(centre);
    world.Tap(centre);
    world.input.PointerDown(centre);
    // The pointer stays inside the pad (x 570, right edge at 640), so the release still counts as
    // a click, and that click comes before endDrag.
    world.input.PointerMove({centre.x + 30.0f, centre.y});
    world.input.PointerUp({centre.x + 30.0f, centre.y});
    world.input.PointerMove({100.0f, 100.0f});
    EXPECT_EQ(calls, (std::vector<std::string>{"enter", "down", "up", "click", "down", "drag", "up", "click",
                                               "endDrag", "exit"}));
}

}  // namespace
