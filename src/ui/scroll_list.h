// ScrollList: a recycling list in a scroll view; item objects exist only for the visible lines plus one.
#pragma once

#include <functional>
#include <map>
#include <vector>

#include "engine/components/component.h"
#include "engine/components/scroll_rect.h"
#include "engine/math_types.h"
#include "engine/node.h"
#include "engine/template_registry.h"

namespace zorvek::UI {

// Sits on the node of a ScrollRect; the items are children of the scroll view's content, copies
// of the item template (an inactive node of the form outside the content). A line is a row of a
// vertical list, a column of a horizontal one. The content is anchored at the viewport's top-left
// corner, and its position is its anchored position: (0, 0) shows the start, y grows as a vertical
// list scrolls down, x falls as a horizontal one scrolls right. An item's object name is the data
// index it shows. The list starts at its first Update: a count set before only is stored.
class ScrollList : public engine::Component {
  public:
    enum class Arrangement { Horizontal = 0, Vertical = 1 };
    enum class HorizontalAlign { Left = 0, Middle = 1, Right = 2 };
    enum class VerticalAlign { Top = 0, Middle = 1, Bottom = 2 };

    // Fills item `index`; set by the owning screen.
    std::function<void(int, engine::Node&)> onItemRender;
    // Called once at the end of the start-up.
    std::function<void()> onInitScrollList;
    // The direction in which lines follow each other.
    Arrangement arrangement = Arrangement::Vertical;
    // Gap between item rows.
    float rowSpace = 0.0f;
    // Gap between item columns.
    float columuSpace = 0.0f;
    // Placement of a line across the view, for vertical lists.
    HorizontalAlign horizontalAlign = HorizontalAlign::Left;
    // Placement of a line across the view, for horizontal lists.
    VerticalAlign verticalAlign = VerticalAlign::Top;
    float marginTop = 0.0f;
    float marginBottom = 0.0f;
    float marginLeft = 0.0f;
    float marginRight = 0.0f;

    // Sets the number of records (below 0 counts as 0), grows the pool, sizes the content, pulls
    // the position back inside a content that shrank but is still taller (wider) than the view,
    // and renders every visible record again, forced or not.
    void SetChildCount(int value, bool forceRender = false);
    int ChildCount() const { return childCount; }
    // One record more (for index >= 0) or less (for an index inside the records).
    void AddChild(int index);
    void RemoveChild(int index);

    // A new item template: its size as the item size, anchored and pivoted at the top-left
    // corner (as every item is), then a rebuild.
    void SetItem(engine::Node* child);
    engine::Node* Child() const { return item.Get(); }
    // Only stores the template (the start-up uses it).
    void Item(engine::Node* child) { item = child; }
    engine::Node* Item() const { return item.Get(); }
    // The size of the visible area; a different one rebuilds.
    void SetViewPort(engine::Vector2 port);
    engine::Vector2 ViewPort() const { return viewPort; }
    // Items per line (at least 1); rebuilds.
    void SetMaxPerLine(int max);
    int MaxPerLine() const { return maxPerLine; }
    // These only store the value, for the next rebuild.
    void SetArrangement(Arrangement arr) { arrangement = arr; }
    void SetHorizontal(HorizontalAlign h) { horizontalAlign = h; }
    void SetVerticle(VerticalAlign v) { verticalAlign = v; }

    // Content to the start and the first lines shown.
    void BackTop();
    // Content to the end and the last lines shown.
    void BackBottom();
    // Renders the visible items again.
    void RefreshViewItem();
    // Lays the list out again from the template, the view and the layout fields, and goes back to
    // the top; nothing without a scroll view, content or template (or with an item of no size).
    void ReBuild();
    // The first visible line at the content's position; a pull beyond the start counts as line 0
    // while the start margin is less than a line.
    int GetCurLineIndex() const;
    // Shows the records of the lines from `line` on: objects that leave the range are hidden and
    // reused for the records entering it (renamed, moved and rendered); objects that keep their
    // record are rendered again only when forced.
    void UpdateRectItem(int line, bool forceRender);

    // The item objects in creation order.
    const std::vector<engine::Node*>& Items() const { return items; }
    engine::Node* Content() const { return content.Get(); }
    // Lines visible at once, plus one; 0 before the first rebuild.
    int TotalCount() const { return totalCount; }
    int ScrollLineIndex() const { return scrollLineIndex; }
    // The data index range shown, end exclusive.
    int StartIndex() const { return startIndex; }
    int EndIndex() const { return endIndex; }

    // The first call is the start-up.
    void Update(float dt) override;

    // Adds the component type "ScrollList" with its layout properties.
    static void Register(engine::TemplateRegistry& registry);

  private:
    void Start();
    // The scroll view's value change.
    void OnValueChange();
    bool IsVertical() const { return arrangement == Arrangement::Vertical; }
    // Local position of the item showing data index i.
    engine::Vector3 ItemPosition(int index) const;
    void Place(engine::Node& itemObject, int index) const;
    // Asks the owner to fill an item.
    void Render(int index, engine::Node& itemObject) const;

    engine::Node::Ref item;
    // On this component's node, so it lives as long as this list.
    engine::ScrollRect* scrollRect = nullptr;
    engine::Vector2 viewPort{};
    engine::Node::Ref content;
    engine::Vector2 itemSize{};
    std::vector<engine::Node*> items;
    // Data index -> position in items, for the items in the visible range.
    std::map<int, int> contains;
    // Positions in items of the items free for reuse.
    std::vector<int> outOfContains;
    int childCount = 0;
    int scrollLineIndex = 0;
    int totalCount = 0;
    // Position of item 0 inside the content.
    engine::Vector2 startPos{};
    int startIndex = 0;
    int endIndex = 0;
    int maxPerLine = 0;
    bool m_Started = false;
};

}  // namespace zorvek::UI
