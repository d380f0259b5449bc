// Scene object with a layout rectangle: hierarchy, active state, layout and world math, components.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/components/component.h"
#include "engine/math_types.h"

namespace engine {

// Coordinates: layout units of the canvas, y up, origin at the canvas's bottom-left corner. A node's
// local rectangle is placed around its pivot; children are laid out inside their parent's rectangle
// by their anchors. A parent owns its children; a node without a parent is owned by whoever holds its
// unique_ptr (usually one scene node per scene, whose children are the scene's root objects).
// Components live exactly as long as their node. The layout rectangle, the world transform and the
// active state in the hierarchy are kept per node and recomputed only after the node, an ancestor
// or the layout changed, so queries cost O(1) once made.
class Node {
  public:
    // Weak handle: tells whether the node still exists.
    class Ref {
      public:
        Ref() = default;
        // Implicit, so a Node* can be stored wherever a handle is kept.
        Ref(const Node* node);
        Node* Get() const;
        bool IsAlive() const { return Get() != nullptr; }
        explicit operator bool() const { return IsAlive(); }
        Node* operator->() const { return Get(); }

      private:
        std::weak_ptr<Node*> m_Node;
    };

    using DestroyListener = std::function<void(Node&)>;

    explicit Node(std::string name);
    ~Node();
    Node(const Node&) = delete;
    Node& operator=(const Node&) = delete;

    const std::string& GetName() const { return m_Name; }
    void SetName(std::string name) { m_Name = std::move(name); }

    // Hierarchy.
    Node* GetParent() const { return m_Parent; }
    std::size_t GetChildCount() const { return m_Children.size(); }
    Node* GetChild(std::size_t index) const;
    int GetSiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsLastSibling();
    // New child appended last, with default layout fields.
    Node* CreateChild(std::string name);
    // Takes ownership of a parentless node and appends it as the last child; layout fields are kept.
    Node* AddChild(std::unique_ptr<Node> child);
    // Moves this node (which must have a parent) under another node of a tree; the new parent must
    // not be this node or one of its descendants. With worldPositionStays the world position, z
    // rotation and lossy scale are kept; otherwise the local fields are kept.
    bool SetParent(Node& newParent, bool worldPositionStays = true);
    // Gives up this node's place under its parent and hands ownership to the caller.
    std::unique_ptr<Node> Detach();
    bool IsChildOf(const Node& ancestor) const;
    // Direct child by name (first match, inactive included).
    Node* FindChild(std::string_view name) const;
    // Descendant by a path of child names separated by '/', e.g. "Viewport/Content".
    Node* Find(std::string_view path) const;
    // Names from the top node down to this one, joined by '/'.
    std::string GetPath() const;

    // Destroys this node, its subtree and their components. A parentless node cannot destroy itself
    // (its owner drops it); the call is then logged as an error and ignored.
    void Destroy();
    // Called once when the node is destroyed (also when an ancestor is destroyed).
    int AddDestroyListener(DestroyListener listener);
    void RemoveDestroyListener(int id);

    // Active state.
    bool IsActiveSelf() const { return m_Active; }
    bool IsActiveInHierarchy() const { return m_ActiveInHierarchy; }
    void SetActive(bool active);

    // Layout rectangle.
    Vector2 GetAnchorMin() const { return m_AnchorMin; }
    void SetAnchorMin(Vector2 value) {
        m_AnchorMin = value;
        Invalidate();
    }
    Vector2 GetAnchorMax() const { return m_AnchorMax; }
    void SetAnchorMax(Vector2 value) {
        m_AnchorMax = value;
        Invalidate();
    }
    Vector2 GetPivot() const { return m_Pivot; }
    void SetPivot(Vector2 value) {
        m_Pivot = value;
        Invalidate();
    }
    Vector2 GetSizeDelta() const { return m_SizeDelta; }
    void SetSizeDelta(Vector2 value) {
        m_SizeDelta = value;
        Invalidate();
    }
    Vector2 GetAnchoredPosition() const { return m_AnchoredPosition; }
    void SetAnchoredPosition(Vector2 value) {
        m_AnchoredPosition = value;
        Invalidate();
    }
    // Corner offsets from the anchors: bottom-left (min) and top-right (max).
    Vector2 GetOffsetMin() const;
    void SetOffsetMin(Vector2 value);
    Vector2 GetOffsetMax() const;
    void SetOffsetMax(Vector2 value);
    // Size of the rectangle, from the parent's size and the anchors.
    Vector2 GetSize() const;
    // Sets the size keeping anchors and pivot (only sizeDelta changes).
    void SetSizeWithCurrentAnchors(Vector2 size);
    // Puts both anchors and the pivot at one point, (0, 1) being the top-left corner of the parent's
    // rectangle and of the node's own; the size stays.
    void SetAnchorPoint(Vector2 point);
    // Local rectangle relative to the pivot: (-pivot * size, size).
    Rect GetRect() const;

    // Local transform.
    Vector3 GetLocalScale() const { return m_LocalScale; }
    void SetLocalScale(Vector3 value) {
        m_LocalScale = value;
        Invalidate();
    }
    Quaternion GetLocalRotation() const { return m_LocalRotation; }
    void SetLocalRotation(Quaternion value) {
        m_LocalRotation = value;
        Invalidate();
    }
    float GetLocalZ() const { return m_LocalZ; }
    void SetLocalZ(float z) {
        m_LocalZ = z;
        Invalidate();
    }
    // Pivot position in the parent's local space (anchor reference point + anchored position, z).
    Vector3 GetLocalPosition() const;
    void SetLocalPosition(Vector3 position);

    // World transform (canvas space). Only the z rotation takes part in 2D layout.
    Vector3 GetWorldPosition() const;
    void SetWorldPosition(Vector3 position);
    // Product of the local scales up the hierarchy.
    Vector3 GetLossyScale() const;
    float GetWorldRotationZ() const;
    Vector3 TransformPoint(Vector3 local) const;
    // Inverse of TransformPoint; a zero scale on the way maps everything to the origin.
    Vector3 InverseTransformPoint(Vector3 world) const;
    // World corners of the rectangle: bottom-left, top-left, top-right, bottom-right.
    std::vector<Vector3> GetWorldCorners() const;

    // Components.
    template <typename T, typename... Args>
    T& AddComponent(Args&&... args) {
        static_assert(std::is_base_of_v<Component, T>);
        auto component = std::make_unique<T>(std::forward<Args>(args)...);
        T& result = *component;
        Attach(std::move(component));
        return result;
    }
    // First component of type T (or derived) on this node, disabled ones included.
    template <typename T>
    T* GetComponent() const {
        for (const auto& component : m_Components) {
            if (auto* typed = dynamic_cast<T*>(component.get())) return typed;
        }
        return nullptr;
    }
    template <typename T>
    T& GetOrAddComponent() {
        if (T* existing = GetComponent<T>()) return *existing;
        return AddComponent<T>();
    }
    // Components of type T on this node and its descendants, depth first in sibling order.
    template <typename T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
        std::vector<T*> result;
        if (!includeInactive && !IsActiveInHierarchy()) return result;
        VisitSubtree(includeInactive, [&result](const Node& node) {
            for (const auto& component : node.m_Components) {
                if (auto* typed = dynamic_cast<T*>(component.get())) result.push_back(typed);
            }
        });
        return result;
    }
    template <typename T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        auto all = GetComponentsInChildren<T>(includeInactive);
        return all.empty() ? nullptr : all.front();
    }
    // Nearest component of type T on this node or an ancestor.
    template <typename T>
    T* GetComponentInParent() const {
        for (const Node* node = this; node != nullptr; node = node->m_Parent) {
            if (T* found = node->GetComponent<T>()) return found;
        }
        return nullptr;
    }
    const std::vector<std::unique_ptr<Component>>& GetComponents() const { return m_Components; }

    // Calls Update(dt) on every enabled component of every active node of this subtree, depth first.
    // Nodes destroyed by an update are skipped; nodes created during it wait for the next call. The
    // list of components is kept between calls and rebuilt after the tree changed.
    void UpdateComponents(float dt);

    // Visits this node and its descendants depth first (inactive subtrees only when asked).
    template <typename Visit>
    void VisitSubtree(bool includeInactive, Visit&& visit) const {
        if (!includeInactive && !m_Active) return;
        visit(*this);
        for (const auto& child : m_Children) child->VisitSubtree(includeInactive, visit);
    }

    // Changes whenever any tree gains or loses a node or a component, a node's active state or
    // sibling order changes, or a component is enabled or disabled: lists of nodes or components
    // built from a tree stay valid while it stays the same.
    static std::uint64_t TreeVersion() { return s_TreeVersion; }

  private:
    friend class Component;

    // World placement and layout, derived from the local fields of the node and its ancestors.
    struct Placement {
        Rect rect{};
        Vector3 localPosition{};
        // Local point to world: x' = m00 x + m01 y + tx, y' = m10 x + m11 y + ty, z' = zScale z + tz.
        float m00 = 1.0f;
        float m01 = 0.0f;
        float m10 = 0.0f;
        float m11 = 1.0f;
        float tx = 0.0f;
        float ty = 0.0f;
        float zScale = 1.0f;
        float tz = 0.0f;
        Vector3 lossyScale{1.0f, 1.0f, 1.0f};
        float rotationZ = 0.0f;
        // A zero scale on the way: the inverse goes step by step through the hierarchy.
        bool singular = false;
    };
    struct UpdateList;

    static void BumpTreeVersion() { ++s_TreeVersion; }
    // The placement of this node and its subtree must be derived again.
    void Invalidate() {
        if (m_PlacementValid) InvalidateSubtree();
    }
    void InvalidateSubtree();
    const Placement& GetPlacement() const;
    // Recomputes the active state in the hierarchy of this subtree after the parent's changed.
    void RefreshActiveInHierarchy();
    // Appends the enabled components of the active nodes of this subtree, depth first.
    void CollectDue(std::vector<std::pair<Component*, std::uint64_t>>& due) const;
    void Attach(std::unique_ptr<Component> component);
    // Anchor reference point of the pivot in the parent's local space.
    Vector2 AnchorReference() const;
    Vector2 AnchorReferenceIn(const Rect& parent) const;
    // The parent's rectangle, or an empty one at the origin for a top node.
    Rect ParentRect() const;
    // Parent point to local space.
    Vector3 ParentToLocal(Vector3 point) const;
    std::vector<std::unique_ptr<Node>>::iterator PlaceInParent() const;

    static inline std::uint64_t s_TreeVersion = 0;

    std::string m_Name;
    Node* m_Parent = nullptr;
    std::vector<std::unique_ptr<Node>> m_Children;
    std::vector<std::unique_ptr<Component>> m_Components;
    std::vector<std::pair<int, DestroyListener>> m_DestroyListeners;
    int m_NextListenerId = 1;
    std::shared_ptr<Node*> m_Self;
    bool m_Active = true;
    bool m_ActiveInHierarchy = true;
    mutable bool m_PlacementValid = false;
    mutable Placement m_Placement;
    std::unique_ptr<UpdateList> m_UpdateList;
    Vector2 m_AnchorMin{0.5f, 0.5f};
    Vector2 m_AnchorMax{0.5f, 0.5f};
    Vector2 m_Pivot{0.5f, 0.5f};
    Vector2 m_SizeDelta{100.0f, 100.0f};
    Vector2 m_AnchoredPosition{};
    Vector3 m_LocalScale{1.0f, 1.0f, 1.0f};
    Quaternion m_LocalRotation{};
    float m_LocalZ = 0.0f;
};

}  // namespace engine
