/*
 * Makes the component usable in templates by registering its type name and passing its string
 * property to SetClassName.
 */
#include "framework/ui/ui_form_logic_class.h"

namespace framework {

void UIFormLogicClass::Register(engine::TemplateRegistry& registry) {
    registry.Register<UIFormLogicClass>("UIFormLogic")
        .Property<std::string>("class", [](UIFormLogicClass& component, const std::string& className) {
            component.SetClassName(className);
        });
}

}  // namespace framework
