/*
 * Resolves dotted paths against one root by walking them part by part. Reading stops at the first
 * missing child, while writing creates children along the way; both use the same splitter, so they
 * agree on which node a path means. Node pointers belong to the tree and last until the node or an
 * ancestor is removed or cleared.
 */
#include "framework/data_node/data_node_component.h"

#include <utility>

namespace framework {

namespace {

// Calls visit(part) for each non-empty part of a dotted path; stops when visit returns false.
template <typename Visit>
bool ForEachPart(std::string_view path, Visit&& visit) {
    while (!path.empty()) {
        const std::size_t dot = path.find('.');
        const std::string_view part = path.substr(0, dot);
        // Without a dot the rest becomes empty, which ends the loop after this part.
        path = dot == std::string_view::npos ? std::string_view() : path.substr(dot + 1);
        if (!part.empty() && !visit(part)) return false;
    }
    return true;
}

}  // namespace

std::any DataNodeComponent::GetData(std::string_view path) const {
    const DataNode* node = GetNode(path);
    return node != nullptr ? node->GetData() : std::any{};
}

void DataNodeComponent::SetData(std::string_view path, std::any data) {
    GetOrAddNode(path)->SetData(std::move(data));
}

DataNode* DataNodeComponent::GetNode(std::string_view path) {
    DataNode* node = &m_Root;
    ForEachPart(path, [&node](std::string_view part) {
        node = node->GetChild(part);
        // Stopping here keeps the next part from being looked up on a null node.
        return node != nullptr;
    });
    return node;
}

const DataNode* DataNodeComponent::GetNode(std::string_view path) const {
    return const_cast<DataNodeComponent*>(this)->GetNode(path);
}

DataNode* DataNodeComponent::GetOrAddNode(std::string_view path) {
    DataNode* node = &m_Root;
    // Parts never hold a '.', so GetOrAddChild cannot refuse them.
    ForEachPart(path, [&node](std::string_view part) {
        node = node->GetOrAddChild(part);
        return true;
    });
    return node;
}

bool DataNodeComponent::RemoveNode(std::string_view path) {
    DataNode* node = GetNode(path);
    if (node == nullptr || node->Parent() == nullptr) return false;
    // The copy keeps the name alive while RemoveChild destroys the node that owns the original.
    const std::string name = node->Name();
    return node->Parent()->RemoveChild(name);
}

}  // namespace framework
