/*
 * Drives a ScrollList inside a scroll view and checks which records are rendered, where their
 * items sit and how many objects exist. Make builds the node tree from JSON and hooks
 * onItemRender, which appends each index to the shared rendered list; a test clears that list
 * before a step and compares it afterwards. A record count set before the first frame is just
 * stored, so the tests set it, run a frame and then look at the items. An item's node is named
 * after its record index, and Shown relies on that.
 */
#include "ui/scroll_list.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "engine/components/button.h"
#include "support/log_capture.h"
#include "ui/widget_scene.h"

namespace {

using engine::Node;
using engine::Vector2;
using zorvek::UI::ScrollList;

// A 600 x 450 list at the canvas centre (x 240..840, y 735..1185) whose viewport fills it; the
// inactive item template "Item" (an image and a button) sits beside the viewport.
class ScrollListTest : public ::testing::Test {
  protected:
    // Both string arguments are JSON fragments. The text before scrollRect ends in a comma, so
    // that fragment must not be empty; layout may be, as its comma is added only when there is
    // something to follow it.
    ScrollList& Make(std::string_view scrollRect, std::string_view layout, Vector2 itemSize) {
        std::string json =
            R"({"name": "List", "sizeDelta": [600, 450], "components": [{"type": "ScrollRect", "content": "Viewport/Content", "viewport": "Viewport", )";
        json.append(scrollRect).append(R"(}, {"type": "ScrollList", "item": "Item")");
        if (!layout.empty()) json.append(", ").append(layout);
        json.append(
            R"(}], "children": [{"name": "Viewport", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0], "pivot": [0, 1], "components": [{"type": "Image"}], "children": [{"name": "Content"}]}, {"name": "Item", "active": false, "sizeDelta": [)");
        json.append(std::to_string(itemSize.x)).append(", ").append(std::to_string(itemSize.y));
        json.append(R"(], "components": [{"type": "Image"}, {"type": "Button"}]}]})");
        Node& node = world.Add(json);
        // The member follows the newest list, so a test that calls Make in a loop checks the one
        // just made, while earlier ones stay in the scene.
        list = node.GetComponent<ScrollList>();
        // The node must already bear the new index when the callback runs; an object reused under
        // its old name fails here.
        list->onItemRender = [this](int index, Node& item) {
            rendered.push_back(index);
            EXPECT_EQ(item.GetName(), std::to_string(index));
        };
        return *list;
    }
    // The usual vertical list of 100 high rows.
    ScrollList& Vertical(std::string_view layout = "") {
        return Make(R"("horizontal": false)", layout, {600.0f, 100.0f});
    }
    Node& Content() const { return *list->Content(); }
    // The data indices of the items on show, in order.
    std::vector<int> Shown() const {
        // Items also holds hidden pool objects, which are skipped. Sorting is needed because reuse
        // leaves the objects in an order unrelated to their records.
        std::vector<int> shown;
        for (const Node* item : list->Items())
            if (item->IsActiveSelf()) shown.push_back(std::stoi(item->GetName()));
        std::sort(shown.begin(), shown.end());
        return shown;
    }
    // What the next frame renders after the content is put at y.
    std::vector<int> ScrollTo(float y) {
        // Cleared first, so that the result holds just what this scroll renders, in render order.
        // A larger y brings later records into view.
        rendered.clear();
        Content().SetAnchoredPosition({0.0f, y});
        world.Frame();
        return rendered;
    }
    // The upper bound is excluded: Range(5, 10) is 5 to 9, and equal bounds give an empty list.
    static std::vector<int> Range(int from, int to) {
        std::vector<int> range;
        for (int i = from; i < to; ++i) range.push_back(i);
        return range;
    }

    zorvek_test::WidgetScene world;
    // Null until Make has run, so Content, Shown and ScrollTo need a list to be made first.
    ScrollList* list = nullptr;
    std::vector<int> rendered;
};

TEST_F(ScrollListTest, OnlyTheVisibleLinesPlusOneHaveObjectsAndScrollingReusesThem) {
    Vertical().SetChildCount(25);
    EXPECT_EQ(list->TotalCount(), 0);  // stored until the list starts
    world.Frame();
    // 450 / 100 is 4.5, so five lines are needed to fill the view, and one spare makes six.
    EXPECT_EQ(list->TotalCount(), 6);
    ASSERT_EQ(list->Items().size(), 6u);
    EXPECT_EQ(Content().GetChildCount(), 6u);
    // 25 rows of 100 are 2500 high. With 450 of it in view, the bottom is reached at 2500 - 450 =
    // 2050.
    EXPECT_EQ(Content().GetSize(), (Vector2{600.0f, 2500.0f}));
    EXPECT_EQ(Shown(), Range(0, 6));
    // The addresses are kept to show later that scrolling went on using these very objects.
    const std::set<const Node*> objects(list->Items().begin(), list->Items().end());

    // The bottom: line 20, records 20 to 24 on five of the same objects, the sixth hidden.
    EXPECT_EQ(ScrollTo(2050.0f), Range(20, 25));
    // 2050 / 100 is 20.5, and the line index is rounded down.
    EXPECT_EQ(list->GetCurLineIndex(), 20);
    EXPECT_EQ(Shown(), Range(20, 25));
    EXPECT_EQ(std::set<const Node*>(list->Items().begin(), list->Items().end()), objects);
    EXPECT_EQ(Content().GetChildCount(), 6u);

    // Ten records there: the content shrinks to 1000 and the position comes back to 550.
    rendered.clear();
    list->SetChildCount(10);
    // No frame runs before these checks: once the list has started, SetChildCount sizes, places
    // and renders within the call.
    EXPECT_EQ(Content().GetAnchoredPosition().y, 550.0f);
    EXPECT_EQ(rendered, Range(5, 10));
    EXPECT_EQ(Shown(), Range(5, 10));

    // Three records are shorter than the view: the list leaves the position, the scroll view then
    // brings the content back so the records are not left out of sight.
    list->SetChildCount(3);
    EXPECT_EQ(Content().GetAnchoredPosition().y, 550.0f);
    // At 550 the first line is 5, past the last of the three records, so every object is hidden
    // until the position comes back.
    EXPECT_TRUE(Shown().empty());
    world.Frame();
    EXPECT_EQ(Content().GetAnchoredPosition().y, 0.0f);
    EXPECT_EQ(Shown(), Range(0, 3));
    // The pool does not shrink with the record count; the three objects without a record stay in
    // it, hidden.
    EXPECT_EQ(list->Items().size(), 6u);
}

TEST_F(ScrollListTest, ScrollingCreatesNothingAndRendersOnlyIndicesThatChanged) {
    Vertical().SetChildCount(25);
    world.Frame();
    // The window is six records counted from the current line. At 100 it is 1 to 6, so 6 alone is
    // new; at 350 it is 3 to 8, which adds 7 and 8; back at 0 it is 0 to 5, where 0, 1 and 2 have
    // to be rendered again.
    EXPECT_EQ(ScrollTo(100.0f), (std::vector<int>{6}));
    EXPECT_EQ(ScrollTo(150.0f), (std::vector<int>{}));  // still line 1
    EXPECT_EQ(ScrollTo(350.0f), (std::vector<int>{7, 8}));
    EXPECT_EQ(ScrollTo(0.0f), (std::vector<int>{0, 1, 2}));
    EXPECT_EQ(Content().GetChildCount(), 6u);
    rendered.clear();
    // Renders every item on show although no index has changed, which is what data that changed in
    // place needs.
    list->RefreshViewItem();
    EXPECT_EQ(rendered, Range(0, 6));
}

TEST_F(ScrollListTest, NegativeCountIsNoneAndAPullBeyondTheTopIsLineZero) {
    Vertical(R"("marginTop": 20, "marginBottom": 30, "rowSpace": 10)").SetChildCount(-4);
    world.Frame();
    EXPECT_EQ(list->ChildCount(), 0);
    // The gaps count as rows - 1, which is -1 without rows, so one gap of 10 comes off the two
    // margins and the height is 40.
    EXPECT_EQ(Content().GetSize().y, 20.0f + 30.0f - 10.0f);
    EXPECT_TRUE(Shown().empty());
    list->SetChildCount(25);
    Content().SetAnchoredPosition({0.0f, -50.0f});
    // No frame has run since the position was set, so the index is worked out from the content's
    // position at the call.
    EXPECT_EQ(list->GetCurLineIndex(), 0);
    Content().SetAnchoredPosition({0.0f, 230.0f});
    EXPECT_EQ(list->GetCurLineIndex(), 2);
}

TEST_F(ScrollListTest, RecordCountEndsAndViewChanges) {
    Vertical().SetChildCount(25);
    world.Frame();
    rendered.clear();
    // Moves the content and renders within the call; no frame is needed before the checks.
    list->BackBottom();
    EXPECT_EQ(Content().GetAnchoredPosition().y, 2050.0f);
    EXPECT_EQ(list->ScrollLineIndex(), 20);
    EXPECT_EQ(rendered, Range(20, 25));
    list->BackTop();
    EXPECT_EQ(Shown(), Range(0, 6));

    // With 25 records the valid indices are 0 to 24. Both calls lie just outside that range and
    // are ignored.
    list->AddChild(-1);
    list->RemoveChild(25);
    EXPECT_EQ(list->ChildCount(), 25);
    list->AddChild(0);
    EXPECT_EQ(list->ChildCount(), 26);
    list->RemoveChild(0);
    EXPECT_EQ(list->ChildCount(), 25);

    rendered.clear();
    // Setting the size the view already has must not render anything again.
    list->SetViewPort(list->ViewPort());
    EXPECT_TRUE(rendered.empty());
    list->SetViewPort({600.0f, 250.0f});
    // 250 / 100 is 2.5, so three lines fill the view and one spare makes four.
    EXPECT_EQ(list->TotalCount(), 4);
    EXPECT_EQ(Shown(), Range(0, 4));
    EXPECT_EQ(list->Items().size(), 4u);  // the pool list starts again from the content's children
    EXPECT_EQ(Content().GetChildCount(), 6u);
    // Zero is raised to 1, so that a line has room for at least one item.
    list->SetMaxPerLine(0);
    EXPECT_EQ(list->MaxPerLine(), 1);
}

TEST_F(ScrollListTest, HorizontalListWithTwoItemsPerColumn) {
    Make(
        R"("vertical": false)",
        R"("arrangement": "Horizontal", "maxPerLine": 2, "columuSpace": 10, "rowSpace": 10, "marginLeft": 5, "marginRight": 5)",
        {100.0f, 100.0f})
        .SetChildCount(30);
    world.Frame();
    // A column takes 110, so the 600 wide view needs six of them and one is spare. At two items to
    // a column that makes 14 objects.
    EXPECT_EQ(list->TotalCount(), 7);
    EXPECT_EQ(list->Items().size(), 14u);
    // 30 records in pairs make 15 columns with 14 gaps between them. The height is that of the
    // view, since this list scrolls sideways.
    EXPECT_EQ(Content().GetSize(), (Vector2{5.0f + 5.0f + 15 * 100.0f + 14 * 10.0f, 450.0f}));
    // Content moved left by three columns: records 6 to 19, made from objects of records 0 to 5.
    rendered.clear();
    Content().SetAnchoredPosition({-330.0f, 0.0f});
    world.Frame();
    EXPECT_EQ(list->GetCurLineIndex(), 3);
    // Three columns of two have passed, so the 14 objects now stand for records 6 to 19. Records 6
    // to 13 were there before and are not rendered again.
    EXPECT_EQ(rendered, Range(14, 20));
    EXPECT_EQ(Shown(), Range(6, 20));
    // Record 13: column 6, second in it.
    const auto item13 = std::find_if(list->Items().begin(), list->Items().end(),
                                     [](const Node* item) { return item->GetName() == "13"; });
    ASSERT_NE(item13, list->Items().end());
    // 13 / 2 is column 6 and the remainder 1 is the second row: x is 5 + 6 x 110 = 665, and y is
    // one step of 100 + 10 down, negative because y grows upwards.
    EXPECT_EQ((*item13)->GetLocalPosition(), (engine::Vector3{5.0f + 6 * 110.0f, -110.0f, 0.0f}));
}

TEST_F(ScrollListTest, LinesArePlacedAcrossTheViewByTheirAlignment) {
    // Two 100 x 100 items to a line with a gap of 20 span 220 across the view (600 wide, 450 high).
    struct Case {
        const char* scrollRect;
        const char* layout;
        Vector2 firstItem;
    };
    // Left and Top start at their margin. Middle centres the span of 220 without regard to the
    // margins: 300 - 110 = 190 across. Right and Bottom end at the far margin: 600 - 30 - 220 =
    // 350 across and 450 - 35 - 220 = 195 down.
    const Case cases[] = {
        {R"("horizontal": false)", R"("horizontalAlign": "Left")", {10.0f, -15.0f}},
        {R"("horizontal": false)", R"("horizontalAlign": "Middle")", {300.0f - 110.0f, -15.0f}},
        {R"("horizontal": false)", R"("horizontalAlign": "Right")", {600.0f - 30.0f - 220.0f, -15.0f}},
        {R"("vertical": false)", R"("arrangement": "Horizontal", "verticalAlign": "Top")", {10.0f, -15.0f}},
        {R"("vertical": false)",
         R"("arrangement": "Horizontal", "verticalAlign": "Middle")",
         {10.0f, -(225.0f - 110.0f)}},
        {R"("vertical": false)",
         R"("arrangement": "Horizontal", "verticalAlign": "Bottom")",
         {10.0f, -(450.0f - 35.0f - 220.0f)}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.layout);
        std::string layout = c.layout;
        layout +=
            R"(, "maxPerLine": 2, "columuSpace": 20, "rowSpace": 20, "marginLeft": 10, "marginRight": 30, "marginTop": 15, "marginBottom": 35)";
        Make(c.scrollRect, layout, {100.0f, 100.0f}).SetChildCount(4);
        world.Frame();
        // An assertion that ends the test, because front on an empty list is undefined behaviour.
        ASSERT_FALSE(list->Items().empty());
        const engine::Vector3 first = list->Items().front()->GetLocalPosition();
        EXPECT_EQ((Vector2{first.x, first.y}), c.firstItem);
    }
}

TEST_F(ScrollListTest, WheelAndDragMoveTheListThroughTheInputModule) {
    Vertical().SetChildCount(25);
    world.Frame();
    int clicks = 0;
    // The listeners sit on the pool objects, not on records, so they go on counting when an object
    // is reused for another row.
    for (Node* item : list->Items())
        item->GetComponent<engine::Button>()->OnClick().AddListener([&clicks] { ++clicks; });
    const Vector2 centre{540.0f, 960.0f};

    // One notch towards the user moves one row on; away from the user at the top stays put.
    rendered.clear();
    world.input.PointerScroll(centre, {0.0f, -1.0f});
    EXPECT_EQ(Content().GetAnchoredPosition().y, 100.0f);
    EXPECT_EQ(rendered, (std::vector<int>{6}));
    // Both ends hold: three notches up from 100 stop at 0, and forty down, which would be 4000,
    // stop at 2050.
    world.input.PointerScroll(centre, {0.0f, 3.0f});
    EXPECT_EQ(Content().GetAnchoredPosition().y, 0.0f);
    world.input.PointerScroll(centre, {0.0f, -40.0f});
    EXPECT_EQ(Content().GetAnchoredPosition().y, 2050.0f);
    EXPECT_EQ(Shown(), Range(20, 25));
    // Back at the top, row 0 covers y 1085 to 1185 and row 1 covers 985 to 1085, so 1035 is the
    // middle of row 1.
    list->BackTop();

    // A tap on row 1 clicks it; a drag that starts there scrolls instead.
    world.Tap({540.0f, 1035.0f});
    EXPECT_EQ(clicks, 1);
    world.Drag({540.0f, 1035.0f}, {540.0f, 1335.0f});
    EXPECT_EQ(clicks, 1);
    // The content follows the pointer one to one: 300 up is three rows, so records 3 to 8 are on
    // show.
    EXPECT_EQ(Content().GetAnchoredPosition().y, 300.0f);
    EXPECT_EQ(Shown(), Range(3, 9));
}

TEST_F(ScrollListTest, WithoutContentTheListLogsAndDoesNothing) {
    zorvek::test::LogCapture log;
    Node& node =
        world.Add(R"({"name": "Bare", "components": [{"type": "ScrollRect"}, {"type": "ScrollList"}]})");
    auto* bare = node.GetComponent<ScrollList>();
    bare->SetChildCount(5);
    world.Frame();
    EXPECT_TRUE(
        log.Has(engine::LogLevel::Error, "ScrollRect Widget(Clone) Has No Content, Please Check And Retry."));
    // The count set above stays without effect: no lines are laid out when there is no content to
    // put them in.
    EXPECT_EQ(bare->TotalCount(), 0);
    std::string error;
    // A negative value is refused while the JSON is parsed, giving no node and a message that
    // names the field. Zero passes this check.
    EXPECT_EQ(zorvek_test::WidgetScene::Parse(R"({"components": [{"type": "ScrollList", "maxPerLine": -1}]})",
                                              error),
              nullptr);
    EXPECT_NE(error.find("maxPerLine: expected an integer of at least 0"), std::string::npos) << error;
}

}  // namespace
