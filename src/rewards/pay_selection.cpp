/*
 * Ties the template's property names to the fields of a PaySelection through small setters, so the
 * type has to be registered before a template that uses it can have its nodes and id filled in.
 */
#include "rewards/pay_selection.h"

namespace zorvek {

void PaySelection::Register(engine::TemplateRegistry& registry) {
    registry.Register<PaySelection>("PaySelection")
        .Property<engine::Node*>("newPlayerOnly",
                                 [](PaySelection& option, engine::Node* node) { option.NewPlayerOnly = node; })
        .Property<engine::Node*>("selectMark",
                                 [](PaySelection& option, engine::Node* node) { option.SelectMark = node; })
        .Property<engine::Node*>("mainText", [](PaySelection& option, engine::Node* node) { option.MainText = node; })
        .Property<int>("id", [](PaySelection& option, int id) { option.Id = id; });
}

}  // namespace zorvek
