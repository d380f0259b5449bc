// Pointer input: finds the topmost node under a canvas point and sends down/up/click/drag,
// enter/exit and scroll events.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/input_handlers.h"
#include "engine/node.h"

namespace engine {

class CanvasGroup;
class Graphic;

// A node takes pointer input when it is active, outside any CanvasGroup that does not block
// raycasts, has a non-zero scale, contains the point, and carries an enabled Graphic with its
// ray-cast target on that accepts the point, or else an enabled Button (over its rectangle).
// The topmost is the one with the highest sorting order of its canvas (Canvas::FindSortingCanvas),
// then the one drawn last (later siblings and deeper nodes). Events go to the nearest node at or
// above the hit that handles them; enter and exit go to every node they concern (see
// IPointerEnterHandler). The nodes that carry a Graphic or a Button are listed once per state of
// the tree (Node::TreeVersion), so a hit test looks at those alone.
class InputModule {
  public:
    // Movement in layout units after which a press turns into a drag.
    static constexpr float kDragThreshold = 10.0f;

    // Hit-tests the subtree of root; the root must outlive the module.
    explicit InputModule(Node& root);

    void PointerDown(Vector2 canvasPoint);
    // Drags while pressed; with or without a press, moves the hover (enter and exit).
    void PointerMove(Vector2 canvasPoint);
    // The pointer found at a point without moving (the window appeared under it): it hovers there
    // as after a move, but that is no pointer activity.
    void PointerAppear(Vector2 canvasPoint);
    void PointerUp(Vector2 canvasPoint);
    // The pointer is gone (the mouse left the window, the finger lifted): what it was over is exited.
    void PointerLeave();
    // A wheel turn (in notches, x right, y away from the user) over a point.
    void PointerScroll(Vector2 canvasPoint, Vector2 delta);
    bool IsPressed() const { return m_Pressed; }
    // Presses and moves so far: a change tells that the pointer is in use (the game then hides
    // what it shows for the keyboard).
    std::uint64_t GetPointerActivity() const { return m_PointerActivity; }

    // Topmost node taking input at a point, or none.
    Node* Raycast(Vector2 canvasPoint) const;
    // Every node taking input at a point, topmost first.
    std::vector<Node*> RaycastAll(Vector2 canvasPoint) const;

  private:
    // A node that may take input, with its Graphics and Button and the CanvasGroups on its way down
    // from the root (ranges of the flat lists below).
    struct Candidate {
        Node* node = nullptr;
        int drawIndex = 0;
        bool button = false;
        std::size_t graphicsBegin = 0;
        std::size_t graphicsEnd = 0;
        std::size_t groupsBegin = 0;
        std::size_t groupsEnd = 0;
    };
    struct Hit {
        Node* node = nullptr;
        int sortingOrder = 0;
        int drawIndex = 0;
    };

    // Lists the candidates again when the tree changed since the last list.
    void RefreshCandidates() const;
    void CollectCandidates(Node& node, int& drawIndex, std::vector<const CanvasGroup*>& path) const;
    bool TakesInputAt(const Candidate& candidate, Vector2 point) const;
    // Fills m_Hits, topmost first.
    void CollectHits(Vector2 canvasPoint) const;

    // Exits the nodes the pointer is no longer over and enters the new ones, deepest first.
    void MoveHover(Node* target);

    Node& m_Root;
    bool m_Pressed = false;
    std::uint64_t m_PointerActivity = 0;
    PointerEventData m_Event;
    // Handlers chosen when the pointer went down or the drag began.
    Node::Ref m_PressTarget;
    Node::Ref m_ClickTarget;
    Node::Ref m_DragTarget;
    bool m_EligibleForClick = false;
    // The node under the pointer and its ancestors, deepest first.
    std::vector<Node::Ref> m_Hovered;
    // Work lists of the hit test, kept between calls.
    mutable std::vector<Candidate> m_Candidates;
    mutable std::vector<const Graphic*> m_Graphics;
    mutable std::vector<const CanvasGroup*> m_Groups;
    mutable std::vector<Hit> m_Hits;
    mutable std::uint64_t m_CandidatesVersion = 0;
    mutable bool m_CandidatesBuilt = false;
};

}  // namespace engine
