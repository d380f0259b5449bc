// The tag of a scene object, which names the localization group of its label ("Tag.Name" keys).
#pragma once

#include <string>
#include <string_view>

#include "engine/components/component.h"
#include "engine/node.h"
#include "engine/template_registry.h"

namespace zorvek {

// Templates write {"type": "Tag", "tag": "Battle"}; an object without one is "Untagged".
class ObjectTag : public engine::Component {
  public:
    static constexpr std::string_view Untagged = "Untagged";

    const std::string& GetTag() const { return m_Tag; }
    void SetTag(std::string tag) { m_Tag = std::move(tag); }

    // The tag of node.
    static std::string TagOf(const engine::Node& node);
    // Adds the component type "Tag" (property "tag") to a template registry.
    static void Register(engine::TemplateRegistry& registry);

  private:
    std::string m_Tag{Untagged};
};

}  // namespace zorvek
