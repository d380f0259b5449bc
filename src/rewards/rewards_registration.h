// Makes the cash-reward forms and their template components known to the game.
#pragma once

#include "engine/template_registry.h"
#include "framework/ui/ui_component.h"

namespace zorvek {

class RewardsRegistration {
  public:
    RewardsRegistration() = delete;

    // The forms BonusLayer and PauseLayer, and the template types "LogCell" and "PaySelection".
    static void RegisterClasses(framework::UIComponent& uiComponent, engine::TemplateRegistry& templates);
};

}  // namespace zorvek
