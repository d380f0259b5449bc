// Pointer event data and the handler interfaces components implement to receive pointer input.
#pragma once

#include "engine/math_types.h"
#include "engine/node.h"

namespace engine {

// One pointer's state as a handler sees it; positions in canvas coordinates.
struct PointerEventData {
    Vector2 position{};
    Vector2 pressPosition{};
    // Movement since the previous pointer event.
    Vector2 delta{};
    // Wheel turn of a scroll event, in notches: x to the right, y away from the user.
    Vector2 scrollDelta{};
    // Topmost node under the pointer when it went down, and now.
    Node::Ref pressRaycast;
    Node::Ref currentRaycast;
    bool dragging = false;
};

// Enter and exit follow the node under the pointer and every node above it: a node is entered when
// the pointer comes over it or one of its descendants, and exited when it leaves all of them.
class IPointerEnterHandler {
  public:
    virtual ~IPointerEnterHandler() = default;
    virtual void OnPointerEnter(const PointerEventData& event) = 0;
};

class IPointerExitHandler {
  public:
    virtual ~IPointerExitHandler() = default;
    virtual void OnPointerExit(const PointerEventData& event) = 0;
};

class IPointerDownHandler {
  public:
    virtual ~IPointerDownHandler() = default;
    virtual void OnPointerDown(const PointerEventData& event) = 0;
};

class IPointerUpHandler {
  public:
    virtual ~IPointerUpHandler() = default;
    virtual void OnPointerUp(const PointerEventData& event) = 0;
};

class IPointerClickHandler {
  public:
    virtual ~IPointerClickHandler() = default;
    virtual void OnPointerClick(const PointerEventData& event) = 0;
};

class IBeginDragHandler {
  public:
    virtual ~IBeginDragHandler() = default;
    virtual void OnBeginDrag(const PointerEventData& event) = 0;
};

class IDragHandler {
  public:
    virtual ~IDragHandler() = default;
    virtual void OnDrag(const PointerEventData& event) = 0;
};

class IEndDragHandler {
  public:
    virtual ~IEndDragHandler() = default;
    virtual void OnEndDrag(const PointerEventData& event) = 0;
};

class IScrollHandler {
  public:
    virtual ~IScrollHandler() = default;
    virtual void OnScroll(const PointerEventData& event) = 0;
};

}  // namespace engine
