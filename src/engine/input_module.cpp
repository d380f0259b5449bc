/*
 * Turns pointer positions into calls on the handler interfaces of the nodes under them. A query
 * walks a cached list of nodes that could take input, tests each against the point and sorts the
 * hits topmost first. A press then picks the nearest nodes at or above the hit for down, click and
 * drag, and the following moves and the release work on those targets. They are held as Node::Ref
 * because a handler may destroy nodes while events are being delivered.
 */
#include "engine/input_module.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/components/button.h"
#include "engine/components/canvas.h"
#include "engine/components/canvas_group.h"
#include "engine/components/graphic.h"

namespace engine {

namespace {

// Nearest node at or above start with an enabled component implementing Handler.
template <typename Handler>
Node* FindHandlerNode(Node* start) {
    // A null start skips the loop, so a pointer over nothing simply finds no handler.
    for (Node* node = start; node != nullptr; node = node->GetParent()) {
        for (const auto& component : node->GetComponents()) {
            if (component->IsEnabled() && dynamic_cast<Handler*>(component.get()) != nullptr) return node;
        }
    }
    return nullptr;
}

// Calls the handler on every enabled component of the target; stops if the target is destroyed.
template <typename Handler, typename Call>
void Send(const Node::Ref& target, Call call) {
    Node* node = target.Get();
    if (node == nullptr) return;
    // Gathered before the first call, so a handler that changes the node's component list does not
    // disturb the walk over it.
    std::vector<Handler*> handlers;
    for (const auto& component : node->GetComponents()) {
        if (!component->IsEnabled()) continue;
        if (auto* handler = dynamic_cast<Handler*>(component.get())) handlers.push_back(handler);
    }
    for (Handler* handler : handlers) {
        if (!target.IsAlive()) return;
        call(*handler);
    }
}

float Distance(Vector2 a, Vector2 b) {
    return std::hypot(a.x - b.x, a.y - b.y);
}

bool Holds(const std::vector<Node::Ref>& nodes, const Node* node) {
    return std::any_of(nodes.begin(), nodes.end(),
                       [node](const Node::Ref& ref) { return ref.Get() == node; });
}

}  // namespace

InputModule::InputModule(Node& root) : m_Root(root) {}

// Walks the tree parent first and numbers the nodes as it goes, so a higher drawIndex means drawn
// later and lying on top. `path` holds the groups from the root down to this node; it is pushed on
// entry and popped on exit, so siblings do not see each other's groups.
void InputModule::CollectCandidates(Node& node, int& drawIndex, std::vector<const CanvasGroup*>& path) const {
    if (!node.IsActiveSelf()) return;
    const auto* group = node.GetComponent<CanvasGroup>();
    if (group != nullptr) path.push_back(group);
    Candidate candidate;
    candidate.node = &node;
    candidate.drawIndex = drawIndex++;
    // Candidates store begin and end positions in shared flat arrays instead of owning vectors. If
    // 5 graphics are already listed and this node adds 2, its range is 5 to 7, end excluded.
    candidate.graphicsBegin = m_Graphics.size();
    for (const auto& component : node.GetComponents()) {
        if (const auto* graphic = dynamic_cast<const Graphic*>(component.get())) {
            // Disabled graphics are listed too, because TakesInputAt tests their state at each
            // query.
            m_Graphics.push_back(graphic);
        } else if (component->IsEnabled() && dynamic_cast<const Button*>(component.get()) != nullptr) {
            candidate.button = true;
        }
    }
    candidate.graphicsEnd = m_Graphics.size();
    if (candidate.button || candidate.graphicsEnd > candidate.graphicsBegin) {
        candidate.groupsBegin = m_Groups.size();
        // Every candidate gets its own copy of the path, as `path` itself changes while the walk
        // goes on.
        m_Groups.insert(m_Groups.end(), path.begin(), path.end());
        candidate.groupsEnd = m_Groups.size();
        m_Candidates.push_back(candidate);
    }
    for (std::size_t i = 0; i < node.GetChildCount(); ++i)
        CollectCandidates(*node.GetChild(i), drawIndex, path);
    if (group != nullptr) path.pop_back();
}

void InputModule::RefreshCandidates() const {
    // The lists hold plain pointers into the tree, so they are reused only while the tree's
    // version is the one they were built from.
    if (m_CandidatesBuilt && m_CandidatesVersion == Node::TreeVersion()) return;
    m_Candidates.clear();
    m_Graphics.clear();
    m_Groups.clear();
    int drawIndex = 0;
    std::vector<const CanvasGroup*> path;
    CollectCandidates(m_Root, drawIndex, path);
    m_CandidatesVersion = Node::TreeVersion();
    m_CandidatesBuilt = true;
}

bool InputModule::TakesInputAt(const Candidate& candidate, Vector2 point) const {
    // Cheap checks first: a group on the way or a disabled graphic lets the point through.
    for (std::size_t i = candidate.groupsBegin; i < candidate.groupsEnd; ++i) {
        if (m_Groups[i]->IsEnabled() && !m_Groups[i]->GetBlocksRaycasts()) return false;
    }
    const auto takesRays = [](const Graphic& g) { return g.IsEnabled() && g.GetRaycastTarget(); };
    bool graphic = false;
    for (std::size_t i = candidate.graphicsBegin; i < candidate.graphicsEnd && !graphic; ++i) {
        graphic = takesRays(*m_Graphics[i]);
    }
    if (!graphic && !candidate.button) return false;
    const Node& node = *candidate.node;
    const Vector3 scale = node.GetLossyScale();
    // A node scaled to zero on either axis covers no area, and its transform has no inverse to
    // bring the point into local space.
    if (scale.x == 0.0f || scale.y == 0.0f) return false;
    const Vector3 local3 = node.InverseTransformPoint({point.x, point.y, 0.0f});
    const Vector2 local{local3.x, local3.y};
    if (!node.GetRect().Contains(local)) return false;
    // A shaped or see-through graphic narrows its button's area; a button without one takes it all.
    if (!graphic) return true;
    // One graphic that accepts the spot is enough, even when others on the same node refuse it.
    for (std::size_t i = candidate.graphicsBegin; i < candidate.graphicsEnd; ++i) {
        const Graphic& g = *m_Graphics[i];
        if (takesRays(g) && g.IsRaycastLocationValid(local)) return true;
    }
    return false;
}

void InputModule::CollectHits(Vector2 canvasPoint) const {
    m_Hits.clear();
    if (!m_Root.IsActiveInHierarchy() || !CanvasGroup::AllowsRaycasts(m_Root)) return;
    RefreshCandidates();
    for (const Candidate& candidate : m_Candidates) {
        // Only nodes whose every ancestor below the root is active were reached by the old walk.
        if (!candidate.node->IsActiveInHierarchy()) continue;
        if (TakesInputAt(candidate, canvasPoint)) {
            m_Hits.push_back({candidate.node, Canvas::SortingOrderOf(*candidate.node), candidate.drawIndex});
        }
    }
    // Sorting order decides before draw order: a hit with order 1 and index 3 comes ahead of one
    // with order 0 and index 9. Indices are unique within a walk, so there are no ties.
    std::sort(m_Hits.begin(), m_Hits.end(), [](const Hit& a, const Hit& b) {
        return a.sortingOrder != b.sortingOrder ? a.sortingOrder > b.sortingOrder : a.drawIndex > b.drawIndex;
    });
}

std::vector<Node*> InputModule::RaycastAll(Vector2 canvasPoint) const {
    CollectHits(canvasPoint);
    std::vector<Node*> nodes;
    // Copied out, since m_Hits is cleared and refilled by the next query.
    nodes.reserve(m_Hits.size());
    for (const Hit& hit : m_Hits) nodes.push_back(hit.node);
    return nodes;
}

Node* InputModule::Raycast(Vector2 canvasPoint) const {
    CollectHits(canvasPoint);
    return m_Hits.empty() ? nullptr : m_Hits.front().node;
}

void InputModule::PointerDown(Vector2 canvasPoint) {
    // A second press without a release ends the first one where the pointer was last seen, so its
    // handlers still get their up event.
    if (m_Pressed) PointerUp(m_Event.position);
    ++m_PointerActivity;
    Node* hit = Raycast(canvasPoint);
    m_Pressed = true;
    m_Event = PointerEventData{};
    m_Event.position = canvasPoint;
    m_Event.pressPosition = canvasPoint;
    m_Event.pressRaycast = hit;
    m_Event.currentRaycast = hit;
    Node* down = FindHandlerNode<IPointerDownHandler>(hit);
    m_ClickTarget = FindHandlerNode<IPointerClickHandler>(hit);
    // Without a down handler the click target stands in, so that its node still receives the up
    // event.
    m_PressTarget = down != nullptr ? Node::Ref(down) : m_ClickTarget;
    m_DragTarget = FindHandlerNode<IDragHandler>(hit);
    m_EligibleForClick = m_ClickTarget.IsAlive();
    MoveHover(hit);
    Send<IPointerDownHandler>(Node::Ref(down), [this](IPointerDownHandler& h) { h.OnPointerDown(m_Event); });
}

void InputModule::PointerMove(Vector2 canvasPoint) {
    ++m_PointerActivity;
    m_Event.delta = canvasPoint - m_Event.position;
    m_Event.position = canvasPoint;
    m_Event.currentRaycast = Raycast(canvasPoint);
    MoveHover(m_Event.currentRaycast.Get());
    // Hover has been updated by now; the rest concerns a press that found something to drag.
    if (!m_Pressed || !m_DragTarget.IsAlive()) return;
    if (!m_Event.dragging) {
        // Measured from the press point, not from the previous move, so slow movement adds up.
        // From (10, 10) to (13, 14) the distance is 5, and a distance equal to the threshold
        // already starts the drag.
        if (Distance(canvasPoint, m_Event.pressPosition) < kDragThreshold) return;
        m_Event.dragging = true;
        // The drag starts from the press point so the dragged content follows the whole movement.
        PointerEventData begin = m_Event;
        // Only this copy is moved back; the OnDrag sent below in the same call carries the current
        // position.
        begin.position = m_Event.pressPosition;
        Send<IBeginDragHandler>(m_DragTarget, [&begin](IBeginDragHandler& h) { h.OnBeginDrag(begin); });
        // This is the case of a button inside a dragged list. When both targets are the same node
        // the press stays valid, and a release over it can still click.
        if (m_PressTarget.Get() != m_DragTarget.Get()) {
            // Dragging something else than what was pressed cancels the press and its click.
            Send<IPointerUpHandler>(m_PressTarget, [this](IPointerUpHandler& h) { h.OnPointerUp(m_Event); });
            m_PressTarget = Node::Ref();
            m_EligibleForClick = false;
        }
    }
    Send<IDragHandler>(m_DragTarget, [this](IDragHandler& h) { h.OnDrag(m_Event); });
}

void InputModule::PointerAppear(Vector2 canvasPoint) {
    // Saved and put back around the move, so hover and drag react to the position without it
    // counting as pointer activity.
    const std::uint64_t activity = m_PointerActivity;
    PointerMove(canvasPoint);
    m_PointerActivity = activity;
}

void InputModule::PointerUp(Vector2 canvasPoint) {
    if (!m_Pressed) return;
    // A release at a new point is first played as a move, so the drag handler sees the last
    // stretch and a drag may even start here.
    if (!(canvasPoint == m_Event.position)) PointerMove(canvasPoint);
    // Cleared before the handlers run, so a handler that calls PointerUp again returns at the
    // first check.
    m_Pressed = false;
    m_Event.position = canvasPoint;
    // Queried again even when the pointer has not moved, because the tree may have changed since
    // the last event.
    m_Event.currentRaycast = Raycast(canvasPoint);
    MoveHover(m_Event.currentRaycast.Get());
    Send<IPointerUpHandler>(m_PressTarget, [this](IPointerUpHandler& h) { h.OnPointerUp(m_Event); });
    Node* releasedOver = FindHandlerNode<IPointerClickHandler>(m_Event.currentRaycast.Get());
    // Compares the handler nodes, not the nodes hit: pressing a button's label and releasing over
    // its icon is still a click. The null test keeps a destroyed click target from matching a
    // release over nothing.
    if (m_EligibleForClick && releasedOver != nullptr && releasedOver == m_ClickTarget.Get()) {
        Send<IPointerClickHandler>(m_ClickTarget,
                                   [this](IPointerClickHandler& h) { h.OnPointerClick(m_Event); });
    }
    if (m_Event.dragging) {
        Send<IEndDragHandler>(m_DragTarget, [this](IEndDragHandler& h) { h.OnEndDrag(m_Event); });
    }
    m_PressTarget = Node::Ref();
    m_ClickTarget = Node::Ref();
    m_DragTarget = Node::Ref();
    // Cleared last, so the up, click and end-drag handlers can still see that the release ended a
    // drag.
    m_Event.dragging = false;
}

void InputModule::PointerLeave() {
    // The press and its targets are left alone, so a drag goes on when the pointer comes back.
    m_Event.currentRaycast = Node::Ref();
    MoveHover(nullptr);
}

void InputModule::PointerScroll(Vector2 canvasPoint, Vector2 delta) {
    Node* hit = Raycast(canvasPoint);
    // A separate event, so that scrolling during a press does not overwrite the press position or
    // the dragging state.
    PointerEventData event;
    event.position = canvasPoint;
    event.pressPosition = canvasPoint;
    event.scrollDelta = delta;
    event.pressRaycast = hit;
    event.currentRaycast = hit;
    Send<IScrollHandler>(Node::Ref(FindHandlerNode<IScrollHandler>(hit)),
                         [&event](IScrollHandler& h) { h.OnScroll(event); });
}

void InputModule::MoveHover(Node* target) {
    // The front of the list is the deepest hovered node. The IsAlive test keeps a destroyed one
    // from passing for an unchanged null target, so its living ancestors still get their exit.
    if (!m_Hovered.empty() && m_Hovered.front().IsAlive() && m_Hovered.front().Get() == target) return;
    std::vector<Node::Ref> entered;
    for (Node* node = target; node != nullptr; node = node->GetParent()) entered.emplace_back(node);
    // Replaced before any handler is called, so a handler that moves the pointer again starts from
    // the new list.
    const std::vector<Node::Ref> left = std::exchange(m_Hovered, entered);
    // Only the difference is reported, exits before enters: going from A/B/C to A/B/D exits C and
    // enters D, while A and B hear nothing. Both lists run from the deepest node upwards.
    for (const Node::Ref& node : left) {
        if (node.IsAlive() && !Holds(entered, node.Get()))
            Send<IPointerExitHandler>(node, [this](IPointerExitHandler& h) { h.OnPointerExit(m_Event); });
    }
    for (const Node::Ref& node : entered) {
        if (!Holds(left, node.Get()))
            Send<IPointerEnterHandler>(node, [this](IPointerEnterHandler& h) { h.OnPointerEnter(m_Event); });
    }
}

}  // namespace engine
