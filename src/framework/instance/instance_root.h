// Where a module keeps its instance nodes, with an inactive pool node for instances awaiting reuse.
#pragma once

#include <memory>
#include <string>

#include "engine/node.h"

namespace framework {

// The root is a node of the module's own until a scene node is given.
class InstanceRoot {
  public:
    InstanceRoot(std::string rootName, std::string poolName);
    InstanceRoot(const InstanceRoot&) = delete;
    InstanceRoot& operator=(const InstanceRoot&) = delete;

    // Moves every child of the current root under `root`, which is used from now on.
    void Set(engine::Node& root);
    // Null once a given root has been destroyed.
    engine::Node* Get() const { return m_Root.Get(); }
    // The pool node, made (inactive) on first use; the root must exist.
    engine::Node& Pool();
    // Destroys the pool node and everything waiting in it.
    void DestroyPool();

  private:
    std::unique_ptr<engine::Node> m_Own;
    engine::Node::Ref m_Root;
    engine::Node::Ref m_Pool;
    std::string m_PoolName;
};

}  // namespace framework
