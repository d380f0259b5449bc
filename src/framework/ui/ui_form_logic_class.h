// Template component naming the logic class of a form: {"type": "UIFormLogic", "class": "BattleLayer"}.
#pragma once

#include <string>

#include "engine/components/component.h"
#include "engine/template_registry.h"

namespace framework {

// A form template without it uses the class named like the template itself.
class UIFormLogicClass : public engine::Component {
  public:
    const std::string& GetClassName() const { return m_ClassName; }
    void SetClassName(std::string className) { m_ClassName = std::move(className); }

    // Adds the component type "UIFormLogic" (property "class") to a template registry.
    static void Register(engine::TemplateRegistry& registry);

  private:
    std::string m_ClassName;
};

}  // namespace framework
