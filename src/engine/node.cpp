/*
 * Keeps a tree of nodes in which each parent owns its children, and runs the components attached
 * to them. Layout is lazy: setters mark a subtree stale, and GetPlacement() recomputes a node from
 * its parent the next time a position, size or scale is asked for. Changes to the tree's shape,
 * activity or attached components bump s_TreeVersion, which tells UpdateComponents() that its
 * cached list may be out of date. Node::Ref follows a node weakly through m_Self, so it turns null
 * once the node's destruction begins.
 */
#include "engine/node.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/log.h"

namespace engine {

namespace {

constexpr float kDegreesToRadians = 3.14159265358979f / 180.0f;

// Turns `v` from the x axis towards the y axis: (1, 0) by 90 degrees gives about (0, 1).
Vector2 Rotate(Vector2 v, float degrees) {
    if (degrees == 0.0f) return v;
    const float radians = degrees * kDegreesToRadians;
    const float c = std::cos(radians);
    const float s = std::sin(radians);
    return {v.x * c - v.y * s, v.x * s + v.y * c};
}

// Z rotation of a local rotation, skipping the trigonometry for the usual unrotated node.
float ZDegreesOf(const Quaternion& rotation) {
    if (rotation.x == 0.0f && rotation.y == 0.0f && rotation.z == 0.0f) return 0.0f;
    return rotation.ZDegrees();
}

float SafeDivide(float value, float by) {
    return by == 0.0f ? 0.0f : value / by;
}

Vector2 Mul(Vector2 a, Vector2 b) {
    return {a.x * b.x, a.y * b.y};
}

}  // namespace

// The components due in one call, kept for the next: each with its serial, so that an entry whose
// component went away is told from a new component made at the same address.
struct Node::UpdateList {
    using Entry = std::pair<Component*, std::uint64_t>;
    std::uint64_t version = 0;
    bool built = false;
    // Set while a call walks `due`, so that a nested call does not rebuild the list under it.
    bool running = false;
    std::vector<Entry> due;
    // The components still there after the tree changed during a call.
    std::vector<Entry> present;
};

Node::Ref::Ref(const Node* node) {
    if (node != nullptr) m_Node = node->m_Self;
}

Node* Node::Ref::Get() const {
    const auto self = m_Node.lock();
    return self ? *self : nullptr;
}

// m_Self is a shared cell holding the node's address; Refs watch the cell, as the node itself is
// owned by a unique_ptr.
Node::Node(std::string name) : m_Name(std::move(name)), m_Self(std::make_shared<Node*>(this)) {}

Node::~Node() {
    BumpTreeVersion();
    // Refs go null before the listeners run, so a listener must use its argument, not a Ref, to
    // reach this node.
    m_Self.reset();
    // Moved out first, so a listener that adds or removes listeners does not disturb this loop.
    auto listeners = std::move(m_DestroyListeners);
    for (auto& [id, listener] : listeners) listener(*this);
    // Children leave the tree before they go, so nothing reached from a listener during the
    // teardown finds a half-cleared child list.
    auto children = std::move(m_Children);
    m_Children.clear();
    // A child's own listeners may climb to the parent; with the link cut they stop at the child.
    for (auto& child : children) child->m_Parent = nullptr;
    children.clear();
    while (!m_Components.empty()) m_Components.pop_back();
}

Node* Node::GetChild(std::size_t index) const {
    return index < m_Children.size() ? m_Children[index].get() : nullptr;
}

std::vector<std::unique_ptr<Node>>::iterator Node::PlaceInParent() const {
    auto& siblings = m_Parent->m_Children;
    return std::find_if(siblings.begin(), siblings.end(),
                        [this](const auto& child) { return child.get() == this; });
}

int Node::GetSiblingIndex() const {
    if (m_Parent == nullptr) return 0;
    return static_cast<int>(PlaceInParent() - m_Parent->m_Children.begin());
}

void Node::SetSiblingIndex(int index) {
    if (m_Parent == nullptr) return;
    auto& siblings = m_Parent->m_Children;
    const int last = static_cast<int>(siblings.size()) - 1;
    const int target = std::clamp(index, 0, last);
    auto it = PlaceInParent();
    auto owned = std::move(*it);
    siblings.erase(it);
    // `target` is the place in the finished order: moving A to 1 in A, B, C leaves B, C after the
    // erase and then gives B, A, C.
    siblings.insert(siblings.begin() + target, std::move(owned));
    BumpTreeVersion();
}

void Node::SetAsLastSibling() {
    SetSiblingIndex(std::numeric_limits<int>::max());
}

Node* Node::CreateChild(std::string name) {
    return AddChild(std::make_unique<Node>(std::move(name)));
}

Node* Node::AddChild(std::unique_ptr<Node> child) {
    Node* raw = child.get();
    raw->m_Parent = this;
    m_Children.push_back(std::move(child));
    // The parent link is set by now, as activity is worked out from the parent's.
    raw->RefreshActiveInHierarchy();
    raw->InvalidateSubtree();
    BumpTreeVersion();
    return raw;
}

bool Node::SetParent(Node& newParent, bool worldPositionStays) {
    // A root is owned from outside the tree, so it can not be detached; IsChildOf() is also true
    // for the node itself, which rules out a cycle.
    if (m_Parent == nullptr || newParent.IsChildOf(*this)) {
        Log::Error("Node '{0}' can not be moved under '{1}'.", m_Name, newParent.m_Name);
        return false;
    }
    if (m_Parent == &newParent) return true;
    // Read before the move, since afterwards these getters would answer for the new parent.
    const Vector3 worldPosition = GetWorldPosition();
    const float worldRotation = GetWorldRotationZ();
    const Vector3 lossy = GetLossyScale();
    newParent.AddChild(Detach());
    if (worldPositionStays) {
        const Vector3 parentScale = newParent.GetLossyScale();
        // Dividing by the new parent's scale keeps the total: a lossy scale of 2 under a parent of
        // 4 needs a local 0.5.
        SetLocalScale({SafeDivide(lossy.x, parentScale.x), SafeDivide(lossy.y, parentScale.y),
                       SafeDivide(lossy.z, parentScale.z)});
        SetLocalRotation(Quaternion::FromZDegrees(worldRotation - newParent.GetWorldRotationZ()));
        SetWorldPosition(worldPosition);
    }
    return true;
}

std::unique_ptr<Node> Node::Detach() {
    if (m_Parent == nullptr) return nullptr;
    auto it = PlaceInParent();
    // Ownership is taken before the erase, which would otherwise destroy the node.
    auto owned = std::move(*it);
    m_Parent->m_Children.erase(it);
    m_Parent = nullptr;
    RefreshActiveInHierarchy();
    InvalidateSubtree();
    BumpTreeVersion();
    return owned;
}

bool Node::IsChildOf(const Node& ancestor) const {
    for (const Node* node = this; node != nullptr; node = node->m_Parent) {
        if (node == &ancestor) return true;
    }
    return false;
}

Node* Node::FindChild(std::string_view name) const {
    for (const auto& child : m_Children) {
        if (child->m_Name == name) return child.get();
    }
    return nullptr;
}

// Walks one name per slash: an empty path gives this node, "a/" equals "a", and "a//b" looks for a
// child with an empty name.
Node* Node::Find(std::string_view path) const {
    const Node* current = this;
    while (!path.empty()) {
        const auto slash = path.find('/');
        const std::string_view part = path.substr(0, slash);
        current = current->FindChild(part);
        if (current == nullptr) return nullptr;
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    }
    return const_cast<Node*>(current);
}

std::string Node::GetPath() const {
    return m_Parent == nullptr ? m_Name : m_Parent->GetPath() + "/" + m_Name;
}

void Node::Destroy() {
    if (m_Parent == nullptr) {
        Log::Error("Node '{0}' has no parent; its owner must release it.", m_Name);
        return;
    }
    auto owned = Detach();
    // Deletes the node once it is out of the tree; `this` is gone afterwards, so no member may be
    // touched from here on.
    owned.reset();
}

int Node::AddDestroyListener(DestroyListener listener) {
    const int id = m_NextListenerId++;
    m_DestroyListeners.emplace_back(id, std::move(listener));
    return id;
}

void Node::RemoveDestroyListener(int id) {
    std::erase_if(m_DestroyListeners, [id](const auto& entry) { return entry.first == id; });
}

void Node::SetActive(bool active) {
    if (m_Active == active) return;
    m_Active = active;
    RefreshActiveInHierarchy();
    BumpTreeVersion();
}

void Node::RefreshActiveInHierarchy() {
    const bool active = m_Active && (m_Parent == nullptr || m_Parent->m_ActiveInHierarchy);
    // Children depend on this result and their own flag, so nothing below can change if it did
    // not.
    if (active == m_ActiveInHierarchy) return;
    m_ActiveInHierarchy = active;
    for (const auto& child : m_Children) child->RefreshActiveInHierarchy();
}

// GetPlacement() validates a parent before its child, so below a stale node there is no fresh one
// to find.
void Node::InvalidateSubtree() {
    // A node whose placement is stale has a stale subtree too, so the walk stops there.
    m_PlacementValid = false;
    for (const auto& child : m_Children) {
        if (child->m_PlacementValid) child->InvalidateSubtree();
    }
}

// Fills the cache from the topmost stale ancestor down; the reference is to that cache, so its
// contents change with the next recomputation.
const Node::Placement& Node::GetPlacement() const {
    if (m_PlacementValid) return m_Placement;
    const Placement* parent = m_Parent == nullptr ? nullptr : &m_Parent->GetPlacement();
    const Rect parentRect = parent == nullptr ? Rect{} : parent->rect;
    Placement& p = m_Placement;
    // The anchors span a share of the parent and m_SizeDelta adds to it: width 800, anchors 0.25
    // and 0.75 and a delta of 20 give 420.
    const Vector2 size = Vector2{parentRect.width * (m_AnchorMax.x - m_AnchorMin.x),
                                 parentRect.height * (m_AnchorMax.y - m_AnchorMin.y)} +
                         m_SizeDelta;
    // The pivot is the local origin: with pivot 0.5 a width of 420 runs from -210 to 210.
    p.rect = {-m_Pivot.x * size.x, -m_Pivot.y * size.y, size.x, size.y};
    const Vector2 anchored = AnchorReferenceIn(parentRect) + m_AnchoredPosition;
    p.localPosition = {anchored.x, anchored.y, m_LocalZ};
    const float degrees = ZDegreesOf(m_LocalRotation);
    const float radians = degrees * kDegreesToRadians;
    const float c = degrees == 0.0f ? 1.0f : std::cos(radians);
    const float s = degrees == 0.0f ? 0.0f : std::sin(radians);
    // This node's own step: scale, then rotate, then move to the pivot's place in the parent.
    const float l00 = c * m_LocalScale.x;
    const float l01 = -s * m_LocalScale.y;
    const float l10 = s * m_LocalScale.x;
    const float l11 = c * m_LocalScale.y;
    // A zero z scale counts too, because InverseTransformPoint() divides by zScale.
    const bool flat = m_LocalScale.x == 0.0f || m_LocalScale.y == 0.0f || m_LocalScale.z == 0.0f;
    if (parent == nullptr) {
        p.m00 = l00;
        p.m01 = l01;
        p.m10 = l10;
        p.m11 = l11;
        p.tx = p.localPosition.x;
        p.ty = p.localPosition.y;
        p.zScale = m_LocalScale.z;
        p.tz = p.localPosition.z;
        p.lossyScale = m_LocalScale;
        p.rotationZ = degrees;
        p.singular = flat;
    } else {
        p.m00 = parent->m00 * l00 + parent->m01 * l10;
        p.m01 = parent->m00 * l01 + parent->m01 * l11;
        p.m10 = parent->m10 * l00 + parent->m11 * l10;
        p.m11 = parent->m10 * l01 + parent->m11 * l11;
        // The local position goes through the parent's matrix: 3 under an unrotated parent scaled
        // by 2 and placed at 10 lands at 16.
        p.tx = parent->m00 * p.localPosition.x + parent->m01 * p.localPosition.y + parent->tx;
        p.ty = parent->m10 * p.localPosition.x + parent->m11 * p.localPosition.y + parent->ty;
        p.zScale = parent->zScale * m_LocalScale.z;
        p.tz = parent->zScale * p.localPosition.z + parent->tz;
        p.lossyScale = {m_LocalScale.x * parent->lossyScale.x, m_LocalScale.y * parent->lossyScale.y,
                        m_LocalScale.z * parent->lossyScale.z};
        // Degrees add up without wrapping, so 170 under 170 gives 340.
        p.rotationZ = degrees + parent->rotationZ;
        p.singular = flat || parent->singular;
    }
    m_PlacementValid = true;
    return p;
}

Vector2 Node::GetOffsetMin() const {
    return m_AnchoredPosition - Mul(m_SizeDelta, m_Pivot);
}

// Moves the low corner and keeps the high one. On one axis, position 10, size delta 100 and pivot
// 0.5 mean offsets -40 and 60; setting the minimum to -20 gives delta 80 and position 20, so the
// maximum is still 60.
void Node::SetOffsetMin(Vector2 value) {
    const Vector2 offset = value - GetOffsetMin();
    m_SizeDelta = m_SizeDelta - offset;
    m_AnchoredPosition = m_AnchoredPosition + Mul(offset, Vector2{1.0f - m_Pivot.x, 1.0f - m_Pivot.y});
    Invalidate();
}

Vector2 Node::GetOffsetMax() const {
    return m_AnchoredPosition + Mul(m_SizeDelta, Vector2{1.0f - m_Pivot.x, 1.0f - m_Pivot.y});
}

// The mirror case: from the same start, setting 80 gives delta 120 and position 20, so the minimum
// stays -40.
void Node::SetOffsetMax(Vector2 value) {
    const Vector2 offset = value - GetOffsetMax();
    m_SizeDelta = m_SizeDelta + offset;
    m_AnchoredPosition = m_AnchoredPosition + Mul(offset, m_Pivot);
    Invalidate();
}

Rect Node::ParentRect() const {
    return m_Parent == nullptr ? Rect{} : m_Parent->GetRect();
}

Vector2 Node::GetSize() const {
    const Rect& rect = GetPlacement().rect;
    return {rect.width, rect.height};
}

void Node::SetSizeWithCurrentAnchors(Vector2 size) {
    const Rect parent = ParentRect();
    SetSizeDelta(size - Vector2{parent.width * (m_AnchorMax.x - m_AnchorMin.x),
                                parent.height * (m_AnchorMax.y - m_AnchorMin.y)});
}

void Node::SetAnchorPoint(Vector2 point) {
    // Read before the anchors change, as the size depends on them; once both anchors meet, the
    // delta is the whole size.
    const Vector2 size = GetSize();
    m_AnchorMin = point;
    m_AnchorMax = point;
    m_Pivot = point;
    m_SizeDelta = size;
    Invalidate();
}

Rect Node::GetRect() const {
    return GetPlacement().rect;
}

Vector2 Node::AnchorReference() const {
    return AnchorReferenceIn(ParentRect());
}

Vector2 Node::AnchorReferenceIn(const Rect& parent) const {
    const Vector2 low{parent.x + parent.width * m_AnchorMin.x, parent.y + parent.height * m_AnchorMin.y};
    const Vector2 high{parent.x + parent.width * m_AnchorMax.x, parent.y + parent.height * m_AnchorMax.y};
    // The pivot picks the point between the anchors: from -200 to 200 with pivot 0.25 it is -100.
    return {low.x + (high.x - low.x) * m_Pivot.x, low.y + (high.y - low.y) * m_Pivot.y};
}

Vector3 Node::GetLocalPosition() const {
    return GetPlacement().localPosition;
}

void Node::SetLocalPosition(Vector3 position) {
    m_AnchoredPosition = Vector2{position.x, position.y} - AnchorReference();
    m_LocalZ = position.z;
    Invalidate();
}

Vector3 Node::ParentToLocal(Vector3 point) const {
    const Vector3 origin = GetLocalPosition();
    // Undoes the node's own step in reverse: move, then rotation, then scale.
    const Vector2 turned = Rotate({point.x - origin.x, point.y - origin.y}, -ZDegreesOf(m_LocalRotation));
    return {SafeDivide(turned.x, m_LocalScale.x), SafeDivide(turned.y, m_LocalScale.y),
            SafeDivide(point.z - origin.z, m_LocalScale.z)};
}

Vector3 Node::TransformPoint(Vector3 local) const {
    const Placement& p = GetPlacement();
    return {p.m00 * local.x + p.m01 * local.y + p.tx, p.m10 * local.x + p.m11 * local.y + p.ty,
            p.zScale * local.z + p.tz};
}

Vector3 Node::InverseTransformPoint(Vector3 world) const {
    const Placement& p = GetPlacement();
    const float determinant = p.m00 * p.m11 - p.m01 * p.m10;
    // A matrix flattened by a zero scale can not be inverted, so go down from the root one node at
    // a time; ParentToLocal() gives 0 on the flat axis.
    if (p.singular || determinant == 0.0f) {
        return ParentToLocal(m_Parent == nullptr ? world : m_Parent->InverseTransformPoint(world));
    }
    const float x = world.x - p.tx;
    const float y = world.y - p.ty;
    return {(p.m11 * x - p.m01 * y) / determinant, (p.m00 * y - p.m10 * x) / determinant,
            (world.z - p.tz) / p.zScale};
}

Vector3 Node::GetWorldPosition() const {
    const Placement& p = GetPlacement();
    return {p.tx, p.ty, p.tz};
}

void Node::SetWorldPosition(Vector3 position) {
    SetLocalPosition(m_Parent == nullptr ? position : m_Parent->InverseTransformPoint(position));
}

Vector3 Node::GetLossyScale() const {
    return GetPlacement().lossyScale;
}

float Node::GetWorldRotationZ() const {
    return GetPlacement().rotationZ;
}

std::vector<Vector3> Node::GetWorldCorners() const {
    const Rect r = GetRect();
    // The order goes round the rectangle: low x and y, low x with high y, both high, then high x
    // with low y.
    return {TransformPoint({r.x, r.y, 0.0f}), TransformPoint({r.x, r.y + r.height, 0.0f}),
            TransformPoint({r.x + r.width, r.y + r.height, 0.0f}),
            TransformPoint({r.x + r.width, r.y, 0.0f})};
}

void Node::Attach(std::unique_ptr<Component> component) {
    component->m_Node = this;
    m_Components.push_back(std::move(component));
    BumpTreeVersion();
}

void Node::CollectDue(std::vector<std::pair<Component*, std::uint64_t>>& due) const {
    VisitSubtree(false, [&due](const Node& node) {
        for (const auto& component : node.m_Components) {
            if (component->IsEnabled()) due.emplace_back(component.get(), component->m_Serial);
        }
    });
}

void Node::UpdateComponents(float dt) {
    if (!IsActiveInHierarchy()) return;
    if (m_UpdateList == nullptr) m_UpdateList = std::make_unique<UpdateList>();
    // An update that updates this subtree again works on a list of its own.
    UpdateList nested;
    UpdateList& list = m_UpdateList->running ? nested : *m_UpdateList;
    // While the tree stays as it was, the walk is skipped and the last list is used again.
    if (!list.built || list.version != s_TreeVersion) {
        list.due.clear();
        CollectDue(list.due);
        list.version = s_TreeVersion;
        list.built = true;
    }
    list.running = true;
    std::uint64_t seen = s_TreeVersion;
    // Indexing, not iterators: the entries after a change of the tree are filtered in place.
    for (std::size_t i = 0; i < list.due.size(); ++i) {
        if (seen != s_TreeVersion) {
            // The tree changed: keep the entries whose component is still there (a component is only
            // dereferenced once found in the tree again), and leave new ones for the next call.
            list.present.clear();
            CollectDue(list.present);
            std::sort(list.present.begin(), list.present.end());
            // Only entries from `i` on are filtered, as earlier ones have run: if B deletes C in
            // A, B, C, D, then at `i` 2 the list becomes A, B, D and D runs next.
            const auto kept = std::remove_if(list.due.begin() + static_cast<std::ptrdiff_t>(i),
                                             list.due.end(), [&list](const UpdateList::Entry& entry) {
                                                 return !std::binary_search(list.present.begin(),
                                                                            list.present.end(), entry);
                                             });
            list.due.erase(kept, list.due.end());
            seen = s_TreeVersion;
            // The list no longer matches any tree: the next call builds it again.
            list.built = false;
            if (i >= list.due.size()) break;
        }
        Component& component = *list.due[i].first;
        // Checked at the last moment, so a component switched off by an earlier Update() in this
        // call is skipped.
        if (component.m_Node->m_ActiveInHierarchy && component.m_Enabled) component.Update(dt);
    }
    list.running = false;
}

}  // namespace engine
