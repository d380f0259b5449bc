/*
 * Registers two form classes with the UI component and two row components with the template
 * registry, under the names by which forms and templates refer to them.
 */
#include "rewards/rewards_registration.h"

#include "rewards/bonus_layer.h"
#include "rewards/log_cell.h"
#include "rewards/pause_layer.h"
#include "rewards/pay_selection.h"

namespace zorvek {

void RewardsRegistration::RegisterClasses(framework::UIComponent& uiComponent, engine::TemplateRegistry& templates) {
    uiComponent.RegisterUIFormLogic<BonusLayer>("BonusLayer");
    uiComponent.RegisterUIFormLogic<PauseLayer>("PauseLayer");
    LogCell::Register(templates);
    PaySelection::Register(templates);
}

}  // namespace zorvek
