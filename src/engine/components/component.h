// Base of everything attached to a node: owner access, enabled flag, per-frame update.
#pragma once

namespace engine {

class Node;

class Component {
  public:
    Component() = default;
    virtual ~Component() = default;
    Component(const Component&) = delete;
    Component& operator=(const Component&) = delete;

    // The node this component is attached to (valid for the component's whole life).
    Node& GetNode() const { return *m_Node; }
    bool IsEnabled() const { return m_Enabled; }
    void SetEnabled(bool enabled) { m_Enabled = enabled; }
    // Enabled and on a node that is active in the hierarchy.
    bool IsActiveAndEnabled() const;

    // Stepped once per frame by Node::UpdateComponents while active and enabled.
    virtual void Update(float dt) { static_cast<void>(dt); }

  private:
    friend class Node;
    Node* m_Node = nullptr;
    bool m_Enabled = true;
};

}  // namespace engine
