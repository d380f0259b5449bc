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
    // Topmost node under the pointer when it went down, and now.
    Node::Ref pressRaycast;
    Node::Ref currentRaycast;
    bool dragging = false;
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

}  // namespace engine
