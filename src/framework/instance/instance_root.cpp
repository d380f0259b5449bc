/*
 * Keeps track of the root node for instances and creates the pool node under it on demand.
 */
#include "framework/instance/instance_root.h"

#include <vector>

namespace framework {

// m_Own must stay declared before m_Root: members are initialised in declaration order, and m_Root
// takes its pointer from m_Own.
InstanceRoot::InstanceRoot(std::string rootName, std::string poolName)
    : m_Own(std::make_unique<engine::Node>(std::move(rootName))),
      m_Root(m_Own.get()),
      m_PoolName(std::move(poolName)) {}

void InstanceRoot::Set(engine::Node& root) {
    engine::Node* old = m_Root.Get();
    if (old == &root) return;
    if (old != nullptr) {
        // Collected first: moving a child changes the old root's child list.
        std::vector<engine::Node*> moving;
        for (std::size_t i = 0; i < old->GetChildCount(); ++i) moving.push_back(old->GetChild(i));
        for (engine::Node* node : moving) node->SetParent(root, false);
    }
    m_Root = &root;
    // The own node is freed only after its children have moved out and m_Root points elsewhere; on
    // later calls there is nothing left to free.
    m_Own.reset();
}

engine::Node& InstanceRoot::Pool() {
    if (!m_Pool) {
        // As a child of the root, the pool node moves along with the instances in Set.
        engine::Node* pool = m_Root->CreateChild(m_PoolName);
        pool->SetActive(false);
        m_Pool = pool;
    }
    return *m_Pool.Get();
}

void InstanceRoot::DestroyPool() {
    if (engine::Node* pool = m_Pool.Get()) pool->Destroy();
}

}  // namespace framework
