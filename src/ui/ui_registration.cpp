#include "ui/ui_registration.h"

#include "framework/event/event_component.h"
#include "framework/framework_events.h"
#include "framework/ui/ui_component.h"
#include "ui/form_action.h"
#include "ui/msg_dialog.h"
#include "ui/ui_extension.h"
#include "ui/object_tag.h"
#include "ui/setting_dialog.h"
#include "ui/u_gui_group_helper.h"

namespace zorvek {

void UIRegistration::RegisterForms(framework::UIComponent& uiComponent) {
    uiComponent.SetUIGroupHelper<UGuiGroupHelper>();
    uiComponent.RegisterUIFormLogic<MsgDialog>("MsgDialog");
    uiComponent.RegisterUIFormLogic<SettingDialog>("SettingDialog");
}

void UIRegistration::SubscribeEvents(framework::EventComponent& events) {
    events.Subscribe(framework::OpenUIFormFailureEventArgs::EventId,
                     framework::EventHandler(&UIExtension::OnOpenUIFormFailure));
}

void UIRegistration::RegisterTemplateTypes(engine::TemplateRegistry& registry) {
    ObjectTag::Register(registry);
    FormAction::Register(registry);
}

}  // namespace zorvek
