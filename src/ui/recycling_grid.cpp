/*
 * Shows a long list with a small pool of item copies that are moved and refilled as the content
 * scrolls. Init must succeed first, as it finds the nodes and listens to the scroll view. InitList
 * or Refresh then sets the count and callback, Layout sizes the content and grows the pool, and
 * Fill places the copies; later scrolling runs Fill alone. m_Items and m_Shown run in parallel,
 * the latter holding the index each copy shows, or -1.
 */
#include "ui/recycling_grid.h"

#include <algorithm>
#include <cmath>

#include "engine/log.h"
#include "engine/template.h"

namespace zorvek {

bool RecyclingGrid::Init(float width, float height, int column, int row) {
    itemWidth = width;
    itemHeight = height;
    columnCount = column;
    rowCount = row;
    if (column <= 0 || row <= 0) {
        engine::Log::Error("横纵不能为0！");
        return false;
    }
    engine::Node& node = GetNode();
    scrollRect = node.GetComponent<engine::ScrollRect>();
    itemParent = node.Find("Viewport/Content");
    itemObj = node.Find("Viewport/item");
    if (scrollRect == nullptr || !itemParent || !itemObj) {
        engine::Log::Error("Grid '{0}' needs a ScrollRect, \"Viewport/Content\" and \"Viewport/item\".",
                           node.GetPath());
        return false;
    }
    itemObj->SetActive(false);
    itemParent->SetAnchorPoint({0.0f, 1.0f});
    itemObj->SetAnchorPoint({0.0f, 1.0f});
    engine::Signal<engine::Vector2>& changed = scrollRect->OnValueChanged();
    // A repeated Init would otherwise leave two listeners.
    changed.RemoveListener(m_ScrollListener);
    m_ScrollListener = changed.AddListener([this](engine::Vector2) { Fill(false); });
    return true;
}

void RecyclingGrid::InitList(int count, ItemCallback callback) {
    // Only InitList goes back to the start; Refresh alone keeps the scroll position.
    if (engine::Node* content = itemParent.Get()) content->SetAnchoredPosition({0.0f, 0.0f});
    Refresh(count, std::move(callback));
}

void RecyclingGrid::Refresh(int count, ItemCallback callback) {
    m_Count = std::max(count, 0);
    m_Callback = std::move(callback);
    Layout();
    Fill(true);
}

void RecyclingGrid::Layout() {
    engine::Node* content = itemParent.Get();
    if (content == nullptr || !itemObj || PerLine() <= 0) return;
    // Rounds up: 10 items at 3 per line need (10 + 2) / 3 = 4 lines.
    const float lines = static_cast<float>((m_Count + PerLine() - 1) / PerLine());
    const float across = static_cast<float>(PerLine());
    const float along = IsVertical() ? itemHeight + offsetY : itemWidth + offsetX;
    const float wide = IsVertical() ? itemWidth + offsetX : itemHeight + offsetY;
    // No gap follows the last line: 4 lines of 100 with gaps of 10 take 4 * 110 - 10 = 430. An
    // empty list would go negative, hence the 0.
    const float length = std::max(lines * along - (IsVertical() ? offsetY : offsetX), 0.0f);
    const float breadth = across * wide - (IsVertical() ? offsetX : offsetY);
    content->SetSizeWithCurrentAnchors(IsVertical() ? engine::Vector2{breadth, length}
                                                    : engine::Vector2{length, breadth});
    // The extra line covers a view that cuts through a line at both ends. The pool never shrinks;
    // Fill hides the surplus.
    const std::size_t pool = static_cast<std::size_t>(std::min((VisibleLines() + 1) * PerLine(), m_Count));
    while (m_Items.size() < pool) {
        engine::Node* copy = engine::Template::InstantiateCopy(*itemObj.Get(), *content);
        if (copy == nullptr) return;
        copy->SetLocalScale({1.0f, 1.0f, 1.0f});
        m_Items.push_back(copy);
        m_Shown.push_back(-1);
    }
}

int RecyclingGrid::FirstLine() const {
    const engine::Node* content = itemParent.Get();
    if (content == nullptr) return 0;
    const engine::Vector2 position = content->GetAnchoredPosition();
    const float scrolled = IsVertical() ? position.y : -position.x;
    const float pitch = IsVertical() ? itemHeight + offsetY : itemWidth + offsetX;
    return pitch > 0.0f ? static_cast<int>(std::floor(std::max(scrolled, 0.0f) / pitch)) : 0;
}

void RecyclingGrid::Fill(bool force) {
    const int pool = static_cast<int>(m_Items.size());
    if (pool == 0 || !itemParent) return;
    const int first = FirstLine() * PerLine();
    for (int k = 0; k < pool; ++k) {
        engine::Node& item = *m_Items[static_cast<std::size_t>(k)];
        // Gives copy k the one index in the window that equals k modulo the pool. With a pool of
        // 8, moving first from 0 to 3 turns copies 0 to 2 into items 8 to 10, while copies 3 to 7
        // keep theirs.
        const int index = first + ((k - first) % pool + pool) % pool;
        int& shown = m_Shown[static_cast<std::size_t>(k)];
        if (index >= m_Count) {
            item.SetActive(false);
            shown = -1;
            continue;
        }
        // After a Refresh the same index may stand for other data, so force refills it.
        if (!force && shown == index) continue;
        const int line = index / PerLine();
        const int place = index % PerLine();
        const int column = IsVertical() ? place : line;
        const int row = IsVertical() ? line : place;
        item.SetAnchoredPosition({static_cast<float>(column) * (itemWidth + offsetX),
                                  -static_cast<float>(row) * (itemHeight + offsetY)});
        item.SetActive(true);
        shown = index;
        if (m_Callback) m_Callback(item, index);
    }
}

}  // namespace zorvek
