// RecyclingGrid: a grid of reused item objects in a scroll view, scrolling along one axis.
#pragma once

#include <functional>
#include <vector>

#include "engine/components/component.h"
#include "engine/components/scroll_rect.h"
#include "engine/node.h"

namespace zorvek {

// The base of UIVertical and UIHorizontal. It sits on the node of a ScrollRect whose children
// "Viewport/Content" (the items' parent) and "Viewport/item" (the item template, kept inactive)
// Init finds. Items are anchored at the content's top-left corner in lines across the scrolling
// axis; the pool holds the visible lines plus one, and the object at place k of the pool shows the
// data index of the visible range whose remainder by the pool size is k, so scrolling moves and
// fills only the objects whose index changed.
class RecyclingGrid : public engine::Component {
  public:
    using ItemCallback = std::function<void(engine::Node& item, int index)>;

    float itemWidth = 0.0f;
    float itemHeight = 0.0f;
    int columnCount = 0;
    int rowCount = 0;
    // Gaps between neighbouring items.
    float offsetX = 0.0f;
    float offsetY = 0.0f;
    // On this component's node, so it lives as long as this grid.
    engine::ScrollRect* scrollRect = nullptr;
    engine::Node::Ref itemParent;
    engine::Node::Ref itemObj;

    // Item size and grid, then the content, the template and the scroll hook; false, with the
    // error logged, for an empty grid or missing parts.
    bool Init(float width, float height, int column, int row);
    // Scrolls back to the start and fills the grid with count records.
    void InitList(int count, ItemCallback callback);
    // Fills the grid again with count records where it stands.
    void Refresh(int count, ItemCallback callback);

    // The item objects in creation order.
    const std::vector<engine::Node*>& Items() const { return m_Items; }

  protected:
    enum class Axis { Vertical, Horizontal };
    explicit RecyclingGrid(Axis axis) : m_Axis(axis) {}

  private:
    bool IsVertical() const { return m_Axis == Axis::Vertical; }
    // Items in one line across the scrolling axis, and lines in view.
    int PerLine() const { return IsVertical() ? columnCount : rowCount; }
    int VisibleLines() const { return IsVertical() ? rowCount : columnCount; }
    // Sizes the content for the records and grows the pool.
    void Layout();
    // Shows the records of the visible range; objects that keep theirs are filled again only when forced.
    void Fill(bool force);
    int FirstLine() const;

    Axis m_Axis;
    int m_Count = 0;
    ItemCallback m_Callback;
    std::vector<engine::Node*> m_Items;
    // The data index each pooled object shows, -1 for none.
    std::vector<int> m_Shown;
    int m_ScrollListener = 0;
};

}  // namespace zorvek
