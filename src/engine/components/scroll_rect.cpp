/*
 * Moves a content node within a viewport by changing its anchored position. Drags, wheel turns and
 * Update all compute a target and pass it to MoveContent, which corrects it with ClampOffset and
 * then lets NotifyIfMoved tell the listeners. ComputeBounds supplies the geometry for clamping and
 * for the normalized position, with both rectangles in the viewport's local space.
 * SetNormalizedPosition moves the content without notifying, so its change is reported by the next
 * call that reaches NotifyIfMoved, at the latest by Update.
 */
#include "engine/components/scroll_rect.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

// Gaps and ranges up to this size count as zero, so float rounding does not cause corrections or a
// division by a tiny range.
constexpr float kTolerance = 0.001f;

float Get(Vector2 v, int axis) {
    return axis == 0 ? v.x : v.y;
}
void Set(Vector2& v, int axis, float value) {
    (axis == 0 ? v.x : v.y) = value;
}

}  // namespace

Node* ScrollRect::GetViewport() const {
    Node* viewport = m_Viewport.Get();
    return viewport != nullptr ? viewport : &GetNode();
}

bool ScrollRect::ComputeBounds(Bounds& content, Bounds& view) const {
    const Node* contentNode = m_Content.Get();
    if (contentNode == nullptr) return false;
    const Node* viewport = GetViewport();
    const Rect viewRect = viewport->GetRect();
    view = {{viewRect.x, viewRect.y}, {viewRect.x + viewRect.width, viewRect.y + viewRect.height}};
    const Rect rect = contentNode->GetRect();
    // Starts inverted, so that the first corner sets both min and max. Taking min and max per
    // corner also keeps them ordered when a transform mirrors the content.
    content = {{INFINITY, INFINITY}, {-INFINITY, -INFINITY}};
    for (const Vector2 corner :
         {Vector2{rect.x, rect.y}, Vector2{rect.x + rect.width, rect.y + rect.height}}) {
        const Vector3 world = contentNode->TransformPoint({corner.x, corner.y, 0.0f});
        const Vector3 local = viewport->InverseTransformPoint(world);
        content.min = {std::min(content.min.x, local.x), std::min(content.min.y, local.y)};
        content.max = {std::max(content.max.x, local.x), std::max(content.max.y, local.y)};
    }
    const Vector2 pivot = contentNode->GetPivot();
    for (int axis = 0; axis < 2; ++axis) {
        const float viewSize = Get(view.max, axis) - Get(view.min, axis);
        const float contentSize = Get(content.max, axis) - Get(content.min, axis);
        const float excess = viewSize - contentSize;
        if (excess <= 0.0f) continue;
        // Shares the spare room out by the pivot. With a view of 0..100, content at 40..100 and a
        // pivot of 1, the excess is 40 and low becomes 0, so the content counts as 0..100 and its
        // upper edge stays where it was.
        const float low = Get(content.min, axis) - excess * Get(pivot, axis);
        Set(content.min, axis, low);
        Set(content.max, axis, low + viewSize);
    }
    return true;
}

Vector2 ScrollRect::ClampOffset(Vector2 delta) const {
    Bounds content;
    Bounds view;
    Vector2 offset{};
    if (!ComputeBounds(content, view)) return offset;
    const bool enabled[2] = {m_Horizontal, m_Vertical};
    for (int axis = 0; axis < 2; ++axis) {
        if (!enabled[axis]) continue;
        const float low = Get(content.min, axis) + Get(delta, axis);
        const float high = Get(content.max, axis) + Get(delta, axis);
        // A negative minOffset means a gap at the low edge, a positive maxOffset one at the high
        // edge. With a view of 0..100 and content at -50..100, a delta of 60 puts low at 10, so
        // the offset is -10. ComputeBounds makes the content at least as large as the view, so one
        // correction per axis is enough.
        const float minOffset = Get(view.min, axis) - low;
        const float maxOffset = Get(view.max, axis) - high;
        if (minOffset < -kTolerance) {
            Set(offset, axis, minOffset);
        } else if (maxOffset > kTolerance) {
            Set(offset, axis, maxOffset);
        }
    }
    return offset;
}

Vector2 ScrollRect::GetNormalizedPosition() const {
    Bounds content;
    Bounds view;
    Vector2 result{};
    if (!ComputeBounds(content, view)) return result;
    for (int axis = 0; axis < 2; ++axis) {
        const float range =
            (Get(content.max, axis) - Get(content.min, axis)) - (Get(view.max, axis) - Get(view.min, axis));
        // Content of 300 in a view of 100 has a range of 200; with its low edge 50 below the
        // view's, the position is 0.25.
        if (range > kTolerance) Set(result, axis, (Get(view.min, axis) - Get(content.min, axis)) / range);
    }
    return result;
}

void ScrollRect::SetNormalizedPosition(Vector2 position) {
    Node* contentNode = m_Content.Get();
    Bounds content;
    Bounds view;
    if (contentNode == nullptr || !ComputeBounds(content, view)) return;
    Vector2 anchored = contentNode->GetAnchoredPosition();
    for (int axis = 0; axis < 2; ++axis) {
        const float range =
            (Get(content.max, axis) - Get(content.min, axis)) - (Get(view.max, axis) - Get(view.min, axis));
        if (range <= kTolerance) continue;
        // The inverse of GetNormalizedPosition: 0.25 of a range of 200 puts the low edge 50 below
        // the view's. The anchored position is then shifted by the difference from the present
        // edge.
        const float wantedMin = Get(view.min, axis) - std::clamp(Get(position, axis), 0.0f, 1.0f) * range;
        Set(anchored, axis, Get(anchored, axis) + wantedMin - Get(content.min, axis));
    }
    contentNode->SetAnchoredPosition(anchored);
}

Vector2 ScrollRect::LocalPointer(Vector2 canvasPoint) const {
    const Vector3 local = GetViewport()->InverseTransformPoint({canvasPoint.x, canvasPoint.y, 0.0f});
    return {local.x, local.y};
}

void ScrollRect::OnBeginDrag(const PointerEventData& event) {
    Node* contentNode = m_Content.Get();
    if (contentNode == nullptr || !IsActiveAndEnabled()) return;
    m_Dragging = true;
    m_PointerStart = LocalPointer(event.position);
    m_ContentStart = contentNode->GetAnchoredPosition();
}

void ScrollRect::OnDrag(const PointerEventData& event) {
    Node* contentNode = m_Content.Get();
    if (!m_Dragging || contentNode == nullptr) return;
    // Measured from the start of the drag, not from the last event, so movement lost to clamping
    // does not add up and the content stays aligned with the pointer when it comes back.
    const Vector2 moved = LocalPointer(event.position) - m_PointerStart;
    Vector2 target = m_ContentStart;
    if (m_Horizontal) target.x += moved.x;
    if (m_Vertical) target.y += moved.y;
    MoveContent(*contentNode, target);
}

void ScrollRect::OnScroll(const PointerEventData& event) {
    Node* contentNode = m_Content.Get();
    if (contentNode == nullptr || !IsActiveAndEnabled()) return;
    Vector2 wheel = event.scrollDelta;
    // With a single scrolling axis, the stronger wheel component drives it. When only vertical
    // scrolls, a wheel of (3, 1) becomes (0, -3), which at a sensitivity of 100 raises the content
    // by 300.
    if (m_Vertical != m_Horizontal) {
        const float along = m_Vertical ? wheel.y : wheel.x;
        const float across = m_Vertical ? wheel.x : wheel.y;
        // Tilting right or turning towards the user both mean "further on".
        if (std::fabs(across) > std::fabs(along))
            wheel = m_Vertical ? Vector2{0.0f, -across} : Vector2{-across, 0.0f};
    }
    Vector2 target = contentNode->GetAnchoredPosition();
    if (m_Horizontal) target.x -= wheel.x * m_ScrollSensitivity;
    if (m_Vertical) target.y -= wheel.y * m_ScrollSensitivity;
    MoveContent(*contentNode, target);
}

void ScrollRect::MoveContent(Node& contentNode, Vector2 target) {
    const Vector2 current = contentNode.GetAnchoredPosition();
    // ClampOffset works from the content's present bounds, so it needs the step from the current
    // position and has to run before the position is set.
    contentNode.SetAnchoredPosition(target + ClampOffset(target - current));
    NotifyIfMoved();
}

void ScrollRect::OnEndDrag(const PointerEventData& event) {
    static_cast<void>(event);
    m_Dragging = false;
}

void ScrollRect::Update(float dt) {
    static_cast<void>(dt);
    Node* contentNode = m_Content.Get();
    if (contentNode != nullptr && !m_Dragging) {
        // A zero step still clamps, which pulls content back after code has moved it or a size has
        // changed.
        MoveContent(*contentNode, contentNode->GetAnchoredPosition());
    } else {
        NotifyIfMoved();
    }
}

void ScrollRect::NotifyIfMoved() {
    const Node* contentNode = m_Content.Get();
    if (contentNode == nullptr) return;
    const Vector2 position = contentNode->GetAnchoredPosition();
    // The first call only records the position, so the initial placement is not reported as a
    // move.
    const bool moved = m_HasLastPosition && !(position == m_LastPosition);
    m_LastPosition = position;
    // The state is stored before the listeners run, so one that scrolls again is compared with the
    // position being reported.
    m_HasLastPosition = true;
    if (moved) m_OnValueChanged.Invoke(GetNormalizedPosition());
}

}  // namespace engine
