// The data-node module: a tree of named values addressed by dotted paths ("play.needOffLine").
#pragma once

#include <any>
#include <string_view>

#include "framework/data_node/data_node.h"
#include "framework/framework_component.h"

namespace framework {

// Empty path parts are skipped ("a..b" is "a.b"); the empty path is the root.
class DataNodeComponent final : public FrameworkComponent {
  public:
    DataNode& Root() { return m_Root; }
    const DataNode& Root() const { return m_Root; }

    // The node's value; empty when the node does not exist.
    std::any GetData(std::string_view path) const;
    // Creates the nodes of the path as needed.
    void SetData(std::string_view path, std::any data);

    // Null when a part of the path does not exist.
    DataNode* GetNode(std::string_view path);
    const DataNode* GetNode(std::string_view path) const;
    DataNode* GetOrAddNode(std::string_view path);
    // Removes the node and everything below it; false when it does not exist or is the root.
    bool RemoveNode(std::string_view path);

    // Drops every node and the root's value.
    void Clear() { m_Root.Clear(); }

  private:
    DataNode m_Root;
};

}  // namespace framework
