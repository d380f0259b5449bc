// A button's click named in a template: the method of its form to call, and the integer it passes.
#pragma once

#include <string>

#include "engine/components/component.h"
#include "engine/template_registry.h"

namespace zorvek {

// Templates write {"type": "FormAction", "method": "SetPayNum", "arg": 2} beside a Button; the
// form that holds it binds the click when it is initialised (UGuiForm::AddAction).
class FormAction : public engine::Component {
  public:
    const std::string& GetMethod() const { return m_Method; }
    void SetMethod(std::string method) { m_Method = std::move(method); }
    int GetArg() const { return m_Arg; }
    void SetArg(int arg) { m_Arg = arg; }

    // Adds the component type "FormAction" (properties "method", "arg") to a template registry.
    static void Register(engine::TemplateRegistry& registry);

  private:
    std::string m_Method;
    int m_Arg = 0;
};

}  // namespace zorvek
