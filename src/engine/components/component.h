// Base of everything attached to a node: owner access, enabled flag, per-frame update.
#pragma once

#include <cstdint>

namespace engine {

class Node;

class Component {
  public:
    Component() : m_Serial(++s_LastSerial) {}
    virtual ~Component() = default;
    Component(const Component&) = delete;
    Component& operator=(const Component&) = delete;

    // The node this component is attached to (valid for the component's whole life).
    Node& GetNode() const { return *m_Node; }
    bool IsEnabled() const { return m_Enabled; }
    void SetEnabled(bool enabled);
    // Enabled and on a node that is active in the hierarchy.
    bool IsActiveAndEnabled() const;

    // Stepped once per frame by Node::UpdateComponents while active and enabled.
    virtual void Update(float dt) { static_cast<void>(dt); }

    // Tells this component from any other ever made, also one later made at the same address.
    std::uint64_t GetSerial() const { return m_Serial; }

  private:
    friend class Node;
    static inline std::uint64_t s_LastSerial = 0;
    Node* m_Node = nullptr;
    std::uint64_t m_Serial = 0;
    bool m_Enabled = true;
};

}  // namespace engine
