/*
 * Maps names to lists of node references that are resolved at each lookup, so a node that no
 * longer exists is left out of the results.
 */
#include "engine/components/named_references.h"

namespace engine {

void NamedReferences::Set(std::string name, const std::vector<Node*>& nodes) {
    std::vector<Node::Ref> refs(nodes.begin(), nodes.end());
    // Replaces any earlier list of that name; an empty list is stored too, and Has then returns
    // true.
    m_References[std::move(name)] = std::move(refs);
}

bool NamedReferences::Has(std::string_view name) const {
    return m_References.find(name) != m_References.end();
}

Node* NamedReferences::Get(std::string_view name) const {
    const auto found = m_References.find(name);
    if (found == m_References.end() || found->second.empty()) return nullptr;
    // Only the first reference is tried: if its node is gone the result is null, even when GetList
    // would still return later ones.
    return found->second.front().Get();
}

std::vector<Node*> NamedReferences::GetList(std::string_view name) const {
    std::vector<Node*> nodes;
    const auto found = m_References.find(name);
    if (found == m_References.end()) return nodes;
    for (const Node::Ref& ref : found->second) {
        if (Node* node = ref.Get()) nodes.push_back(node);
    }
    return nodes;
}

std::vector<std::string> NamedReferences::GetNames() const {
    std::vector<std::string> names;
    for (const auto& [name, refs] : m_References) names.push_back(name);
    return names;
}

}  // namespace engine
