// One node of the data-node tree: a name, a value of any type and ordered named children.
#pragma once

#include <any>
#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace framework {

class DataNode {
  public:
    // The root has the empty name and no parent.
    DataNode() = default;
    DataNode(const DataNode&) = delete;
    DataNode& operator=(const DataNode&) = delete;

    const std::string& Name() const { return m_Name; }
    // Dotted path from below the root, e.g. "play.needOffLine"; empty for the root.
    std::string FullName() const;
    DataNode* Parent() const { return m_Parent; }

    const std::any& GetData() const { return m_Data; }
    void SetData(std::any data) { m_Data = std::move(data); }
    // The value when it is a T, else null.
    template <typename T>
    const T* GetData() const {
        return std::any_cast<T>(&m_Data);
    }

    std::size_t ChildCount() const { return m_Children.size(); }
    // In the order of creation; null past the end.
    DataNode* GetChild(std::size_t index) const;
    DataNode* GetChild(std::string_view name) const;
    // Null when the name is empty or holds a '.', which separates path parts.
    DataNode* GetOrAddChild(std::string_view name);
    bool RemoveChild(std::string_view name);

    // Drops the value and every child.
    void Clear();

    static bool IsValidName(std::string_view name) {
        return !name.empty() && name.find('.') == std::string_view::npos;
    }

  private:
    DataNode(std::string name, DataNode* parent) : m_Name(std::move(name)), m_Parent(parent) {}

    std::string m_Name;
    DataNode* m_Parent = nullptr;
    std::any m_Data;
    std::vector<std::unique_ptr<DataNode>> m_Children;
};

}  // namespace framework
