// One withdrawal amount option: its amount label, its new-player badge and its selection mark.
#pragma once

#include "engine/components/component.h"
#include "engine/node.h"
#include "engine/template_registry.h"

namespace zorvek {

// Template properties: "newPlayerOnly", "selectMark", "mainText" (node paths from the option)
// and "id". Selecting an option is the withdrawal screen's SetPayNum, named by the option's button.
class PaySelection : public engine::Component {
  public:
    // The badge of an amount reserved for new players.
    engine::Node* NewPlayerOnly = nullptr;
    engine::Node* SelectMark = nullptr;
    // The amount's label.
    engine::Node* MainText = nullptr;
    // Set in the template; nothing reads it.
    int Id = 0;

    void OnSelect() {}

    // Adds the component type "PaySelection" to a template registry.
    static void Register(engine::TemplateRegistry& registry);
};

}  // namespace zorvek
