// Pointer input: finds the topmost node under a canvas point and sends down/up/click/drag events.
#pragma once

#include <vector>

#include "engine/input_handlers.h"
#include "engine/node.h"

namespace engine {

// A node takes pointer input when it is active, outside any CanvasGroup that does not block
// raycasts, has a non-zero scale, contains the point, and carries an enabled Graphic with its
// ray-cast target on (that accepts the point) or an enabled Button. The topmost is the one with the
// highest sorting order of its canvas (Canvas::FindSortingCanvas), then the one drawn last (later
// siblings and deeper nodes). Events go to the nearest node at or above the hit that handles them.
class InputModule {
  public:
    // Movement in layout units after which a press turns into a drag.
    static constexpr float kDragThreshold = 10.0f;

    // Hit-tests the subtree of root; the root must outlive the module.
    explicit InputModule(Node& root);

    void PointerDown(Vector2 canvasPoint);
    void PointerMove(Vector2 canvasPoint);
    void PointerUp(Vector2 canvasPoint);
    bool IsPressed() const { return m_Pressed; }

    // Topmost node taking input at a point, or none.
    Node* Raycast(Vector2 canvasPoint) const;
    // Every node taking input at a point, topmost first.
    std::vector<Node*> RaycastAll(Vector2 canvasPoint) const;

  private:
    Node& m_Root;
    bool m_Pressed = false;
    PointerEventData m_Event;
    // Handlers chosen when the pointer went down or the drag began.
    Node::Ref m_PressTarget;
    Node::Ref m_ClickTarget;
    Node::Ref m_DragTarget;
    bool m_EligibleForClick = false;
};

}  // namespace engine
