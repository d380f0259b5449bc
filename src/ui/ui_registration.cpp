/*
 * Connects the UI classes to the framework in three separate steps: form logic and group helper,
 * the failure event, and template component types. The string given with a class is the name it is
 * registered under.
 */
#include "ui/ui_registration.h"

#include "engine/template_builtin_components.h"
#include "framework/event/event_component.h"
#include "framework/framework_events.h"
#include "framework/ui/ui_component.h"
#include "ui/aspect_ratio_adapter.h"
#include "ui/custom_event_handler.h"
#include "ui/form_action.h"
#include "ui/graphic_rect.h"
#include "ui/msg_dialog.h"
#include "ui/object_tag.h"
#include "ui/scroll_list.h"
#include "ui/setting_dialog.h"
#include "ui/u_gui_group_helper.h"
#include "ui/ui_alpha_button.h"
#include "ui/ui_extension.h"
#include "ui/ui_horizontal.h"
#include "ui/ui_polygon_button.h"
#include "ui/ui_vertical.h"

namespace zorvek {

void UIRegistration::RegisterForms(framework::UIComponent& uiComponent) {
    // Groups get the helper as they are created, so this belongs before any group is added.
    uiComponent.SetUIGroupHelper<UGuiGroupHelper>();
    uiComponent.RegisterUIFormLogic<MsgDialog>("MsgDialog");
    uiComponent.RegisterUIFormLogic<SettingDialog>("SettingDialog");
}

void UIRegistration::SubscribeEvents(framework::EventComponent& events) {
    // The handler is a static function, so no object has to outlive the subscription.
    events.Subscribe(framework::OpenUIFormFailureEventArgs::EventId,
                     framework::EventHandler(&UIExtension::OnOpenUIFormFailure));
}

void UIRegistration::RegisterTemplateTypes(engine::TemplateRegistry& registry) {
    // These four classes register themselves through their own Register functions; the rest are
    // registered here by name.
    ObjectTag::Register(registry);
    FormAction::Register(registry);
    UI::ScrollList::Register(registry);
    AspectRatioAdapter::Register(registry);
    // The two graphic types also get the properties that GraphicProperties adds.
    engine::GraphicProperties(registry.Register<UIPolygonButton>("UIPolygonButton"));
    engine::GraphicProperties(registry.Register<GraphicRect>("GraphicRect"));
    registry.Register<UIAlphaButton>("UIAlphaButton");
    registry.Register<CustomEventHandler>("CustomEventHandler");
    registry.Register<UIVertical>("UIVertical");
    registry.Register<UIHorizontal>("UIHorizontal");
}

}  // namespace zorvek
