/*
 * Implements a tree in which a parent owns its children through unique_ptr and a child points back
 * at its parent. Lookups scan the children in creation order, and adding looks for an existing
 * name first, so sibling names stay unique. Removing or clearing destroys whole subtrees, and
 * pointers into them then dangle.
 */
#include "framework/data_node/data_node.h"

#include <algorithm>

namespace framework {

std::string DataNode::FullName() const {
    if (m_Parent == nullptr) return std::string();
    std::string parent = m_Parent->FullName();
    // The root yields an empty string, so its direct children get no leading dot.
    return parent.empty() ? m_Name : parent + "." + m_Name;
}

DataNode* DataNode::GetChild(std::size_t index) const {
    return index < m_Children.size() ? m_Children[index].get() : nullptr;
}

DataNode* DataNode::GetChild(std::string_view name) const {
    for (const auto& child : m_Children) {
        if (child->m_Name == name) return child.get();
    }
    return nullptr;
}

DataNode* DataNode::GetOrAddChild(std::string_view name) {
    if (!IsValidName(name)) return nullptr;
    if (DataNode* child = GetChild(name)) return child;
    m_Children.push_back(std::unique_ptr<DataNode>(new DataNode(std::string(name), this)));
    return m_Children.back().get();
}

bool DataNode::RemoveChild(std::string_view name) {
    const auto found = std::find_if(m_Children.begin(), m_Children.end(),
                                    [name](const auto& child) { return child->m_Name == name; });
    if (found == m_Children.end()) return false;
    m_Children.erase(found);
    return true;
}

void DataNode::Clear() {
    m_Data.reset();
    m_Children.clear();
}

}  // namespace framework
