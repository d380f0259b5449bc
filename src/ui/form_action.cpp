/*
 * Makes the component available to templates, whose "method" and "arg" values reach it through its
 * setters.
 */
#include "ui/form_action.h"

namespace zorvek {

void FormAction::Register(engine::TemplateRegistry& registry) {
    registry.Register<FormAction>("FormAction")
        .Property<std::string>("method",
                               [](FormAction& action, const std::string& method) { action.SetMethod(method); })
        .Property<int>("arg", [](FormAction& action, int arg) { action.SetArg(arg); });
}

}  // namespace zorvek
