#include "engine/node.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/log.h"

namespace engine {

namespace {

constexpr float kDegreesToRadians = 3.14159265358979f / 180.0f;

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

Node::Ref::Ref(const Node* node) {
    if (node != nullptr) m_Node = node->m_Self;
}

Node* Node::Ref::Get() const {
    const auto self = m_Node.lock();
    return self ? *self : nullptr;
}

Node::Node(std::string name) : m_Name(std::move(name)), m_Self(std::make_shared<Node*>(this)) {}

Node::~Node() {
    m_Self.reset();
    auto listeners = std::move(m_DestroyListeners);
    for (auto& [id, listener] : listeners) listener(*this);
    // Children leave the tree before they go, so nothing reached from a listener during the
    // teardown finds a half-cleared child list.
    auto children = std::move(m_Children);
    m_Children.clear();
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
    siblings.insert(siblings.begin() + target, std::move(owned));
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
    return raw;
}

bool Node::SetParent(Node& newParent, bool worldPositionStays) {
    if (m_Parent == nullptr || newParent.IsChildOf(*this)) {
        Log::Error("Node '{0}' can not be moved under '{1}'.", m_Name, newParent.m_Name);
        return false;
    }
    if (m_Parent == &newParent) return true;
    const Vector3 worldPosition = GetWorldPosition();
    const float worldRotation = GetWorldRotationZ();
    const Vector3 lossy = GetLossyScale();
    newParent.AddChild(Detach());
    if (worldPositionStays) {
        const Vector3 parentScale = newParent.GetLossyScale();
        m_LocalScale = {SafeDivide(lossy.x, parentScale.x), SafeDivide(lossy.y, parentScale.y),
                        SafeDivide(lossy.z, parentScale.z)};
        m_LocalRotation = Quaternion::FromZDegrees(worldRotation - newParent.GetWorldRotationZ());
        SetWorldPosition(worldPosition);
    }
    return true;
}

std::unique_ptr<Node> Node::Detach() {
    if (m_Parent == nullptr) return nullptr;
    auto it = PlaceInParent();
    auto owned = std::move(*it);
    m_Parent->m_Children.erase(it);
    m_Parent = nullptr;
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

bool Node::IsActiveInHierarchy() const {
    for (const Node* node = this; node != nullptr; node = node->m_Parent) {
        if (!node->m_Active) return false;
    }
    return true;
}

Vector2 Node::GetOffsetMin() const {
    return m_AnchoredPosition - Mul(m_SizeDelta, m_Pivot);
}

void Node::SetOffsetMin(Vector2 value) {
    const Vector2 offset = value - GetOffsetMin();
    m_SizeDelta = m_SizeDelta - offset;
    m_AnchoredPosition = m_AnchoredPosition + Mul(offset, Vector2{1.0f - m_Pivot.x, 1.0f - m_Pivot.y});
}

Vector2 Node::GetOffsetMax() const {
    return m_AnchoredPosition + Mul(m_SizeDelta, Vector2{1.0f - m_Pivot.x, 1.0f - m_Pivot.y});
}

void Node::SetOffsetMax(Vector2 value) {
    const Vector2 offset = value - GetOffsetMax();
    m_SizeDelta = m_SizeDelta + offset;
    m_AnchoredPosition = m_AnchoredPosition + Mul(offset, m_Pivot);
}

Rect Node::ParentRect() const {
    return m_Parent == nullptr ? Rect{} : m_Parent->GetRect();
}

Vector2 Node::GetSize() const {
    const Rect parent = ParentRect();
    return Vector2{parent.width * (m_AnchorMax.x - m_AnchorMin.x),
                   parent.height * (m_AnchorMax.y - m_AnchorMin.y)} +
           m_SizeDelta;
}

void Node::SetSizeWithCurrentAnchors(Vector2 size) {
    const Rect parent = ParentRect();
    m_SizeDelta = size - Vector2{parent.width * (m_AnchorMax.x - m_AnchorMin.x),
                                 parent.height * (m_AnchorMax.y - m_AnchorMin.y)};
}

void Node::SetAnchorPoint(Vector2 point) {
    const Vector2 size = GetSize();
    m_AnchorMin = point;
    m_AnchorMax = point;
    m_Pivot = point;
    m_SizeDelta = size;
}

Rect Node::GetRect() const {
    const Vector2 size = GetSize();
    return {-m_Pivot.x * size.x, -m_Pivot.y * size.y, size.x, size.y};
}

Vector2 Node::AnchorReference() const {
    const Rect parent = ParentRect();
    const Vector2 low{parent.x + parent.width * m_AnchorMin.x, parent.y + parent.height * m_AnchorMin.y};
    const Vector2 high{parent.x + parent.width * m_AnchorMax.x, parent.y + parent.height * m_AnchorMax.y};
    return {low.x + (high.x - low.x) * m_Pivot.x, low.y + (high.y - low.y) * m_Pivot.y};
}

Vector3 Node::GetLocalPosition() const {
    const Vector2 position = AnchorReference() + m_AnchoredPosition;
    return {position.x, position.y, m_LocalZ};
}

void Node::SetLocalPosition(Vector3 position) {
    m_AnchoredPosition = Vector2{position.x, position.y} - AnchorReference();
    m_LocalZ = position.z;
}

Vector3 Node::LocalToParent(Vector3 point) const {
    const Vector3 origin = GetLocalPosition();
    const Vector2 turned =
        Rotate({point.x * m_LocalScale.x, point.y * m_LocalScale.y}, ZDegreesOf(m_LocalRotation));
    return {origin.x + turned.x, origin.y + turned.y, origin.z + point.z * m_LocalScale.z};
}

Vector3 Node::ParentToLocal(Vector3 point) const {
    const Vector3 origin = GetLocalPosition();
    const Vector2 turned = Rotate({point.x - origin.x, point.y - origin.y}, -ZDegreesOf(m_LocalRotation));
    return {SafeDivide(turned.x, m_LocalScale.x), SafeDivide(turned.y, m_LocalScale.y),
            SafeDivide(point.z - origin.z, m_LocalScale.z)};
}

Vector3 Node::TransformPoint(Vector3 local) const {
    const Vector3 inParent = LocalToParent(local);
    return m_Parent == nullptr ? inParent : m_Parent->TransformPoint(inParent);
}

Vector3 Node::InverseTransformPoint(Vector3 world) const {
    return ParentToLocal(m_Parent == nullptr ? world : m_Parent->InverseTransformPoint(world));
}

Vector3 Node::GetWorldPosition() const {
    const Vector3 local = GetLocalPosition();
    return m_Parent == nullptr ? local : m_Parent->TransformPoint(local);
}

void Node::SetWorldPosition(Vector3 position) {
    SetLocalPosition(m_Parent == nullptr ? position : m_Parent->InverseTransformPoint(position));
}

Vector3 Node::GetLossyScale() const {
    Vector3 scale = m_LocalScale;
    for (const Node* node = m_Parent; node != nullptr; node = node->m_Parent) {
        scale = {scale.x * node->m_LocalScale.x, scale.y * node->m_LocalScale.y,
                 scale.z * node->m_LocalScale.z};
    }
    return scale;
}

float Node::GetWorldRotationZ() const {
    float degrees = 0.0f;
    for (const Node* node = this; node != nullptr; node = node->m_Parent)
        degrees += ZDegreesOf(node->m_LocalRotation);
    return degrees;
}

std::vector<Vector3> Node::GetWorldCorners() const {
    const Rect r = GetRect();
    return {TransformPoint({r.x, r.y, 0.0f}), TransformPoint({r.x, r.y + r.height, 0.0f}),
            TransformPoint({r.x + r.width, r.y + r.height, 0.0f}),
            TransformPoint({r.x + r.width, r.y, 0.0f})};
}

void Node::Attach(std::unique_ptr<Component> component) {
    component->m_Node = this;
    m_Components.push_back(std::move(component));
}

void Node::UpdateComponents(float dt) {
    if (!IsActiveInHierarchy()) return;
    std::vector<std::pair<Ref, Component*>> due;
    VisitSubtree(false, [&due](const Node& node) {
        for (const auto& component : node.m_Components) {
            if (component->IsEnabled()) due.emplace_back(Ref(&node), component.get());
        }
    });
    for (auto& [ref, component] : due) {
        const Node* node = ref.Get();
        if (node != nullptr && node->IsActiveInHierarchy() && component->IsEnabled()) component->Update(dt);
    }
}

void Node::VisitSubtree(bool includeInactive, const std::function<void(const Node&)>& visit) const {
    if (!includeInactive && !m_Active) return;
    visit(*this);
    for (const auto& child : m_Children) child->VisitSubtree(includeInactive, visit);
}

}  // namespace engine
