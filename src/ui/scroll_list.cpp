/*
 * Shows a long list through a small pool of objects that are renamed, moved and filled again as
 * the content scrolls. The first Update finds the scroll view and measures the template; ReBuild
 * then works out the pool size and start position, and SetChildCount fills the pool and sizes the
 * content. Scrolling, count changes and jumps all end in UpdateRectItem, which reads each object's
 * name to learn which record it shows. The names are therefore state: renaming an item from
 * outside breaks the reuse.
 */
#include "ui/scroll_list.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <string>

#include "engine/log.h"
#include "engine/template.h"

namespace zorvek::UI {

namespace {

// Lines needed for count items, perLine to a line.
int LinesFor(int count, int perLine) {
    // Rounds up: 7 items at 3 per line give 9 / 3 = 3 lines, and 0 items give 0. perLine must be
    // at least 1.
    return (count + perLine - 1) / perLine;
}

// Width (or height) of one line of perLine items across the view.
float LineSpan(float itemLength, float space, int perLine) {
    // Gaps count only between items: 3 items of 100 with a gap of 10 span 320.
    return itemLength * static_cast<float>(perLine) + space * static_cast<float>(perLine - 1);
}

// Start of a line across the view: after the low margin (Left, Top), centred, or before the high
// margin (Right, Bottom).
float AlignedStart(int align, float view, float marginLow, float marginHigh, float span) {
    // With a view of 600 and a span of 320, centring starts at 140, and a high margin of 10 starts
    // the line at 270. Both align enums number their values alike, so one switch serves both.
    switch (align) {
        case 0:
            return marginLow;
        case 1:
            return view / 2.0f - span / 2.0f;
        default:
            return view - marginHigh - span;
    }
}

// The data index an item shows (its name); -1 for a name that is not one.
int IndexOf(const engine::Node& itemObject) {
    const std::string& name = itemObject.GetName();
    int index = -1;
    const auto [end, error] = std::from_chars(name.data(), name.data() + name.size(), index);
    // The whole name has to be a number, so "12a" or a value too large for an int gives -1 and the
    // object counts as free.
    return error == std::errc() && end == name.data() + name.size() ? index : -1;
}

// The content and the items hang from their top-left corners, so a content that grows or shrinks
// leaves the items where they are.
constexpr engine::Vector2 kTopLeft{0.0f, 1.0f};

// Lets 0 through; Start raises it to 1 before anything divides by it.
int NonNegative(const nlohmann::json& json) {
    const int value = engine::TemplateRegistry::ReadInt(json);
    if (value < 0) throw engine::TemplateRegistry::Error("expected an integer of at least 0");
    return value;
}

}  // namespace

void ScrollList::Update(float /*dt*/) {
    if (!m_Started) Start();
}

void ScrollList::Start() {
    // Set before the checks below, so a start that fails logs its error once instead of on each
    // Update.
    m_Started = true;
    maxPerLine = std::max(maxPerLine, 1);
    items.clear();
    contains.clear();
    outOfContains.clear();
    scrollRect = GetNode().GetComponent<engine::ScrollRect>();
    content = scrollRect != nullptr ? scrollRect->GetContent() : nullptr;
    engine::Node* contentNode = content.Get();
    if (contentNode == nullptr) {
        engine::Log::Error("ScrollRect {0} Has No Content, Please Check And Retry.", GetNode().GetName());
        return;
    }
    const engine::Vector2 view = scrollRect->GetViewport()->GetSize();
    // A viewport with no width yet keeps the size given earlier through SetViewPort.
    if (view.x != 0.0f) viewPort = view;
    contentNode->SetAnchorPoint(kTopLeft);
    if (item) {
        // The template was only stored until now; SetItem measures it and rebuilds.
        SetItem(item.Get());
    } else {
        ReBuild();
    }
    // Comes last, so the callback can already call SetChildCount and get items: totalCount is
    // known by then.
    if (onInitScrollList) onInitScrollList();
}

void ScrollList::ReBuild() {
    engine::Node* contentNode = content.Get();
    if (scrollRect == nullptr || contentNode == nullptr || !item) return;
    const float itemLength = IsVertical() ? itemSize.y : itemSize.x;
    // A negative gap is allowed as long as item plus gap stays above 0, since GetCurLineIndex
    // divides by that sum. Leaving here keeps the previous items untouched.
    if (itemLength <= 0.0f || itemLength + (IsVertical() ? rowSpace : columuSpace) <= 0.0f) {
        // Lines of no length would make every count of visible lines infinite.
        engine::Log::Error("ScrollList {0}: the item '{1}' has no size along the list.", GetNode().GetName(),
                           item->GetName());
        return;
    }
    // Objects get their place on joining the pool or on reuse, so the pool is emptied to make
    // SetChildCount place them all by the new layout. The old objects stay children of the
    // content, hidden until they are taken up again.
    items.clear();
    for (std::size_t i = 0; i < contentNode->GetChildCount(); ++i) contentNode->GetChild(i)->SetActive(false);
    if (IsVertical()) {
        // A view of 500 with items of 120 gives 5 + 1 = 6 lines. The extra line covers the moment
        // when one line is partly out at the start while another enters at the end.
        totalCount = static_cast<int>(std::ceil(viewPort.y / itemSize.y)) + 1;
        startPos = {AlignedStart(static_cast<int>(horizontalAlign), viewPort.x, marginLeft, marginRight,
                                 LineSpan(itemSize.x, columuSpace, maxPerLine)),
                    -marginTop};
    } else {
        totalCount = static_cast<int>(std::ceil(viewPort.x / itemSize.x)) + 1;
        startPos = {marginLeft, -AlignedStart(static_cast<int>(verticalAlign), viewPort.y, marginTop,
                                              marginBottom, LineSpan(itemSize.y, rowSpace, maxPerLine))};
    }
    // Needs totalCount and startPos from above; the record count survives the rebuild.
    SetChildCount(childCount, false);
    BackTop();
    engine::Signal<engine::Vector2>& changed = scrollRect->OnValueChanged();
    // Each rebuild passes here, so without the removal the handler would pile up and run several
    // times per scroll.
    changed.RemoveAllListeners();
    changed.AddListener([this](engine::Vector2) { OnValueChange(); });
}

engine::Vector3 ScrollList::ItemPosition(int index) const {
    const float line = static_cast<float>(index / maxPerLine);
    const float place = static_cast<float>(index % maxPerLine);
    const float across = IsVertical() ? place : line;
    const float down = IsVertical() ? line : place;
    return {startPos.x + across * (itemSize.x + columuSpace), startPos.y - down * (itemSize.y + rowSpace),
            0.0f};
}

void ScrollList::Place(engine::Node& itemObject, int index) const {
    itemObject.SetLocalPosition(ItemPosition(index));
}

void ScrollList::Render(int index, engine::Node& itemObject) const {
    if (onItemRender) onItemRender(index, itemObject);
}

void ScrollList::SetChildCount(int value, [[maybe_unused]] bool forceRender) {
    childCount = std::max(value, 0);
    engine::Node* contentNode = content.Get();
    // Before the first rebuild the count is just stored; ReBuild passes it in again.
    if (totalCount < 1 || contentNode == nullptr) return;
    // With 6 lines of 2, 100 records need 12 objects and 5 records need 5. The pool never shrinks
    // here; UpdateRectItem hides the surplus.
    const std::size_t poolSize = static_cast<std::size_t>(std::clamp(value, 0, totalCount * maxPerLine));
    while (items.size() < poolSize) {
        const std::size_t n = items.size();
        // Existing children are taken up by position before new copies are made, so the content
        // should hold nothing but list items.
        engine::Node* itemObject = contentNode->GetChild(n);
        if (itemObject == nullptr) {
            if (!item) break;
            itemObject = engine::Template::InstantiateCopy(*item.Get(), *contentNode);
            if (itemObject == nullptr) break;
            itemObject->SetLocalScale({1.0f, 1.0f, 1.0f});
        }
        itemObject->SetAnchorPoint(kTopLeft);
        // UpdateRectItem reads this name back as the data index, so it has to match the place set
        // below.
        itemObject->SetName(std::to_string(n));
        items.push_back(itemObject);
        Place(*itemObject, static_cast<int>(n));
    }
    const float lines = static_cast<float>(LinesFor(childCount, maxPerLine));
    engine::Vector2 position = contentNode->GetAnchoredPosition();
    if (IsVertical()) {
        // 3 lines of 50 with gaps of 10 and margins of 5 give 10 + 150 + 20 = 180; in a view of
        // 100 the furthest position is then 80.
        const float height = marginTop + marginBottom + itemSize.y * lines + rowSpace * (lines - 1.0f);
        contentNode->SetSizeWithCurrentAnchors({viewPort.x, height});
        if (height > viewPort.y && position.y > height - viewPort.y) position.y = height - viewPort.y;
    } else {
        // Scrolling right makes x negative, so a width of 180 in a view of 100 allows x down to
        // -80.
        const float width = marginLeft + marginRight + itemSize.x * lines + columuSpace * (lines - 1.0f);
        contentNode->SetSizeWithCurrentAnchors({width, viewPort.y});
        if (width > viewPort.x && position.x < viewPort.x - width) position.x = viewPort.x - width;
    }
    contentNode->SetAnchoredPosition(position);
    // The position must be corrected first, as GetCurLineIndex reads it from the content. Forcing
    // refills indices whose records may have changed.
    UpdateRectItem(GetCurLineIndex(), true);
}

int ScrollList::GetCurLineIndex() const {
    const engine::Node* contentNode = content.Get();
    if (contentNode == nullptr) return 0;
    const engine::Vector2 position = contentNode->GetAnchoredPosition();
    float offset = 0.0f;
    float pitch = 0.0f;
    if (IsVertical()) {
        offset = position.y <= -0.1f ? -0.1f - marginTop : position.y;
        pitch = itemSize.y + rowSpace;
    } else {
        offset = position.x >= 0.1f ? 0.1f - marginLeft : position.x;
        pitch = itemSize.x + columuSpace;
    }
    return pitch > 0.0f ? static_cast<int>(std::floor(std::fabs(offset) / pitch)) : 0;
}

void ScrollList::OnValueChange() {
    const int line = GetCurLineIndex();
    if (line == scrollLineIndex) return;
    UpdateRectItem(line, false);
}

void ScrollList::UpdateRectItem(int line, bool forceRender) {
    // BackBottom can pass a negative line when the records need fewer lines than the pool has; the
    // shown range then stays as it is.
    if (line < 0 || !content) return;
    startIndex = line * maxPerLine;
    endIndex = std::min((totalCount + line) * maxPerLine, childCount);
    contains.clear();
    outOfContains.clear();
    // First pass: sort the pool into objects that keep their record and objects free for reuse.
    // Doing this before any renaming keeps an object from being taken while its record is still in
    // view.
    for (std::size_t p = 0; p < items.size(); ++p) {
        engine::Node& itemObject = *items[p];
        const int index = IndexOf(itemObject);
        const bool shown = index >= startIndex && index < endIndex;
        itemObject.SetActive(shown);
        if (shown) {
            contains[index] = static_cast<int>(p);
        } else {
            outOfContains.push_back(static_cast<int>(p));
        }
    }
    std::size_t nextFree = 0;
    for (int index = startIndex; index < endIndex; ++index) {
        const auto found = contains.find(index);
        if (found != contains.end()) {
            if (forceRender) Render(index, *items[static_cast<std::size_t>(found->second)]);
            continue;
        }
        // The pool holds an object for every index of the range, so one is always free.
        if (nextFree == outOfContains.size()) break;
        engine::Node& itemObject = *items[static_cast<std::size_t>(outOfContains[nextFree++])];
        itemObject.SetActive(true);
        Place(itemObject, index);
        itemObject.SetName(std::to_string(index));
        Render(index, itemObject);
    }
    // Drops the positions just reused, leaving those of the hidden objects.
    outOfContains.erase(outOfContains.begin(), outOfContains.begin() + static_cast<std::ptrdiff_t>(nextFree));
    scrollLineIndex = line;
}

void ScrollList::AddChild(int index) {
    // The index is only checked, not used to move items: visible records are rendered again at
    // once, so the owner's data should change before this call.
    if (index >= 0) SetChildCount(childCount + 1, false);
}

void ScrollList::RemoveChild(int index) {
    if (index >= 0 && index < childCount) SetChildCount(childCount - 1, false);
}

void ScrollList::SetItem(engine::Node* child) {
    if (child == nullptr) return;
    item = child;
    itemSize = child->GetSize();
    child->SetAnchorPoint(kTopLeft);
    ReBuild();
}

void ScrollList::SetViewPort(engine::Vector2 port) {
    // A rebuild jumps back to the top, so an unchanged size must not cause one.
    if (port == viewPort) return;
    viewPort = port;
    ReBuild();
}

void ScrollList::SetMaxPerLine(int max) {
    maxPerLine = std::max(max, 1);
    ReBuild();
}

void ScrollList::BackTop() {
    if (engine::Node* contentNode = content.Get()) contentNode->SetAnchoredPosition({0.0f, 0.0f});
    UpdateRectItem(0, true);
}

void ScrollList::BackBottom() {
    engine::Node* contentNode = content.Get();
    if (contentNode == nullptr) return;
    const engine::Vector2 size = contentNode->GetSize();
    contentNode->SetAnchoredPosition(IsVertical() ? engine::Vector2{0.0f, size.y - viewPort.y}
                                                  : engine::Vector2{viewPort.x - size.x, 0.0f});
    UpdateRectItem(LinesFor(childCount, maxPerLine) + 1 - totalCount, true);
}

void ScrollList::RefreshViewItem() {
    // Uses the line shown last instead of working it out from the position.
    UpdateRectItem(scrollLineIndex, true);
}

void ScrollList::Register(engine::TemplateRegistry& registry) {
    using List = ScrollList;
    // The setters write the fields without a rebuild; Start applies them together. "item" goes
    // through Item for the same reason, as SetItem would measure and rebuild.
    registry.Register<List>("ScrollList")
        .Enum<Arrangement>("arrangement",
                           {{"Horizontal", Arrangement::Horizontal}, {"Vertical", Arrangement::Vertical}},
                           [](List& l, Arrangement v) { l.arrangement = v; })
        .Property<float>("rowSpace", [](List& l, float v) { l.rowSpace = v; })
        .Property<float>("columuSpace", [](List& l, float v) { l.columuSpace = v; })
        .Enum<HorizontalAlign>("horizontalAlign",
                               {{"Left", HorizontalAlign::Left},
                                {"Middle", HorizontalAlign::Middle},
                                {"Right", HorizontalAlign::Right}},
                               [](List& l, HorizontalAlign v) { l.horizontalAlign = v; })
        .Enum<VerticalAlign>("verticalAlign",
                             {{"Top", VerticalAlign::Top},
                              {"Middle", VerticalAlign::Middle},
                              {"Bottom", VerticalAlign::Bottom}},
                             [](List& l, VerticalAlign v) { l.verticalAlign = v; })
        .Property<float>("marginTop", [](List& l, float v) { l.marginTop = v; })
        .Property<float>("marginBottom", [](List& l, float v) { l.marginBottom = v; })
        .Property<float>("marginLeft", [](List& l, float v) { l.marginLeft = v; })
        .Property<float>("marginRight", [](List& l, float v) { l.marginRight = v; })
        .Custom<int>("maxPerLine", NonNegative, [](List& l, int v) { l.maxPerLine = v; })
        .Property<engine::Node*>("item", [](List& l, engine::Node* v) { l.Item(v); });
}

}  // namespace zorvek::UI
