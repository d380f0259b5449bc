/*
 * Takes a vertical and a horizontal grid through the same steps: Init, InitList, a scroll, and a
 * Refresh with fewer records. A fill callback notes each index it is given. The indices are sorted
 * before they are compared, so the tests fix which records are filled but leave the order open.
 */
#include "ui/recycling_grid.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "support/log_capture.h"
#include "ui/widget_scene.h"

namespace {

using engine::Node;
using engine::Vector2;
using zorvek::RecyclingGrid;

// A 300 x 150 scroll view at the canvas centre with the parts the grids look for.
RecyclingGrid& Grid(zorvek_test::WidgetScene& world, const char* type) {
    // The component type is spliced in between two halves of the JSON, so both grids get the same
    // node tree.
    std::string json =
        R"({"sizeDelta": [300, 150], "components": [{"type": "ScrollRect", "content": "Viewport/Content", "viewport": "Viewport"}, {"type": ")";
    json.append(type).append(
        R"("}], "children": [{"name": "Viewport", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0], "pivot": [0, 1],
        "children": [{"name": "Content"}, {"name": "item", "components": [{"type": "Image"}]}]}]})");
    return *world.Add(json).GetComponent<RecyclingGrid>();
}

TEST(RecyclingGridTest, AGridWithoutRowsOrColumnsIsAnError) {
    for (const auto& [type, columns, rows] :
         {std::tuple{"UIVertical", 0, 3}, std::tuple{"UIHorizontal", 3, 0}}) {
        SCOPED_TRACE(type);
        zorvek_test::WidgetScene world;
        zorvek::test::LogCapture log;
        RecyclingGrid& grid = Grid(world, type);
        EXPECT_FALSE(grid.Init(100.0f, 50.0f, columns, rows));
        EXPECT_TRUE(log.Has(engine::LogLevel::Error, "横纵不能为0！"));
        // A failed Init leaves the grid without its scroll view.
        EXPECT_EQ(grid.scrollRect, nullptr);
    }
}

TEST(RecyclingGridTest, GridsFillTheirPoolAndRefillOnlyTheObjectsWhoseIndexChanged) {
    struct Case {
        const char* type;
        int columns;
        int rows;
        // Twenty records two to a line make ten lines: 10 x 50 = 500 high for the vertical grid,
        // 10 x 100 = 1000 wide for the horizontal one.
        Vector2 contentSize;
        // Where index 5 sits, and the scroll that moves two lines on.
        Vector2 fifth;
        Vector2 scroll;
    };
    // 100 x 50 items, 20 records: two to a line, three lines in view and one more in the pool.
    const Case cases[] = {
        {"UIVertical", 2, 3, {200.0f, 500.0f}, {100.0f, -100.0f}, {0.0f, 120.0f}},
        {"UIHorizontal", 3, 2, {1000.0f, 100.0f}, {200.0f, -50.0f}, {-230.0f, 0.0f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        zorvek_test::WidgetScene world;
        RecyclingGrid& grid = Grid(world, c.type);
        ASSERT_TRUE(grid.Init(100.0f, 50.0f, c.columns, c.rows));
        std::vector<int> filled;
        const auto fill = [&filled](Node& item, int index) {
            filled.push_back(index);
            // Checked inside the callback, so the item has to be shown before it is filled.
            EXPECT_TRUE(item.IsActiveSelf());
        };
        grid.InitList(20, fill);
        std::sort(filled.begin(), filled.end());
        EXPECT_EQ(filled, (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7}));
        EXPECT_EQ(grid.Items().size(), 8u);
        EXPECT_FALSE(grid.itemObj->IsActiveSelf());
        EXPECT_EQ(grid.itemParent->GetSize(), c.contentSize);
        // Index 5 is the second item of the third line. Vertically that is 1 x 100 across and 2 x
        // 50 down; horizontally it is 2 x 100 across and 1 x 50 down.
        EXPECT_EQ(grid.Items()[5]->GetAnchoredPosition(), c.fifth);

        filled.clear();
        world.Frame();
        grid.itemParent->SetAnchoredPosition(c.scroll);
        world.Frame();
        std::sort(filled.begin(), filled.end());
        // 120 / 50 and 230 / 100 both pass two whole lines, so the four pooled lines now cover
        // indices 4 to 11. Indices 4 to 7 keep their objects, and 8 to 11 go to the four that were
        // freed.
        EXPECT_EQ(filled, (std::vector<int>{8, 9, 10, 11}));

        filled.clear();
        grid.Refresh(10, fill);
        std::sort(filled.begin(), filled.end());
        EXPECT_EQ(filled, (std::vector<int>{4, 5, 6, 7, 8, 9}));
        EXPECT_EQ(std::count_if(grid.Items().begin(), grid.Items().end(),
                                [](const Node* item) { return item->IsActiveSelf(); }),
                  6);
    }
}

}  // namespace
