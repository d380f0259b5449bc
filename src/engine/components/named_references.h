// NamedReferences: the named nodes of a template instance, by which form and entity logic binds its fields.
#pragma once

#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/components/component.h"
#include "engine/node.h"

namespace engine {

class NamedReferences : public Component {
  public:
    void Set(std::string name, const std::vector<Node*>& nodes);
    bool Has(std::string_view name) const;
    // The first node of the name while it exists, else none.
    Node* Get(std::string_view name) const;
    // The nodes of the name that still exist, in order.
    std::vector<Node*> GetList(std::string_view name) const;
    std::vector<std::string> GetNames() const;

  private:
    std::map<std::string, std::vector<Node::Ref>, std::less<>> m_References;
};

}  // namespace engine
