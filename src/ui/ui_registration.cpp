#include "ui/ui_registration.h"

#include "framework/ui/ui_component.h"
#include "ui/msg_dialog.h"
#include "ui/object_tag.h"
#include "ui/setting_dialog.h"
#include "ui/u_gui_group_helper.h"

namespace zorvek {

void UIRegistration::RegisterForms(framework::UIComponent& uiComponent) {
    uiComponent.SetUIGroupHelper<UGuiGroupHelper>();
    uiComponent.RegisterUIFormLogic<MsgDialog>("MsgDialog");
    uiComponent.RegisterUIFormLogic<SettingDialog>("SettingDialog");
}

void UIRegistration::RegisterTemplateTypes(engine::TemplateRegistry& registry) {
    ObjectTag::Register(registry);
}

}  // namespace zorvek
