// ScrollRect: lets the pointer drag or the wheel scroll a content rectangle inside a viewport,
// clamped to its edges.
#pragma once

#include "engine/components/component.h"
#include "engine/components/signal.h"
#include "engine/input_handlers.h"
#include "engine/node.h"

namespace engine {

class ScrollRect : public Component,
                   public IBeginDragHandler,
                   public IDragHandler,
                   public IEndDragHandler,
                   public IScrollHandler {
  public:
    // Layout units the content moves per wheel notch unless told otherwise.
    static constexpr float kDefaultScrollSensitivity = 100.0f;

    Node* GetContent() const { return m_Content.Get(); }
    void SetContent(Node* content) { m_Content = content; }
    // The visible area; the scroll rect's own node when none is set.
    Node* GetViewport() const;
    void SetViewport(Node* viewport) { m_Viewport = viewport; }
    bool GetHorizontal() const { return m_Horizontal; }
    void SetHorizontal(bool value) { m_Horizontal = value; }
    bool GetVertical() const { return m_Vertical; }
    void SetVertical(bool value) { m_Vertical = value; }
    float GetScrollSensitivity() const { return m_ScrollSensitivity; }
    void SetScrollSensitivity(float value) { m_ScrollSensitivity = value; }

    // 0..1 per axis: x 0 = left edge shown, y 0 = bottom edge shown; 0 on an axis whose content
    // is not larger than the viewport.
    Vector2 GetNormalizedPosition() const;
    void SetNormalizedPosition(Vector2 position);
    // Called with the normalized position whenever the content has moved (by a drag at once, by
    // code at the next Update).
    Signal<Vector2>& OnValueChanged() { return m_OnValueChanged; }

    void OnBeginDrag(const PointerEventData& event) override;
    void OnDrag(const PointerEventData& event) override;
    void OnEndDrag(const PointerEventData& event) override;
    // Turning the wheel towards the user moves on through the content (down, or right when only
    // the horizontal axis scrolls); a wheel turned along an axis that can not scroll moves the other.
    void OnScroll(const PointerEventData& event) override;
    // Reports moves made by code and, while no drag holds it, brings content that code left
    // beyond an edge back inside.
    void Update(float dt) override;

  private:
    struct Bounds {
        Vector2 min{};
        Vector2 max{};
    };
    // Content and viewport rectangles in the viewport's local space (content widened to the
    // viewport on axes where it is smaller, keeping its pivot side).
    bool ComputeBounds(Bounds& content, Bounds& view) const;
    // Correction that keeps the content covering the viewport after moving it by delta.
    Vector2 ClampOffset(Vector2 delta) const;
    Vector2 LocalPointer(Vector2 canvasPoint) const;
    // Puts the content at target, clamped to the viewport's edges on the axes that scroll.
    void MoveContent(Node& contentNode, Vector2 target);
    void NotifyIfMoved();

    Node::Ref m_Content;
    Node::Ref m_Viewport;
    bool m_Horizontal = true;
    bool m_Vertical = true;
    float m_ScrollSensitivity = kDefaultScrollSensitivity;
    bool m_Dragging = false;
    Vector2 m_PointerStart{};
    Vector2 m_ContentStart{};
    Vector2 m_LastPosition{};
    bool m_HasLastPosition = false;
    Signal<Vector2> m_OnValueChanged;
};

}  // namespace engine
