// Hands the UI framework's classes to the framework: group helper, form logic classes, template types.
#pragma once

namespace engine {
class TemplateRegistry;
}

namespace framework {
class EventComponent;
class UIComponent;
}

namespace zorvek {

class UIRegistration {
  public:
    UIRegistration() = delete;

    // Every new UI group gets a UGuiGroupHelper; MsgDialog and SettingDialog are known by name.
    static void RegisterForms(framework::UIComponent& uiComponent);
    // A "Third" form that fails to open releases the queue (UIExtension::OnOpenUIFormFailure).
    static void SubscribeEvents(framework::EventComponent& events);
    // The component types of form templates: "Tag" for localized labels, the list and widget
    // controls ("ScrollList", "UIPolygonButton", "UIAlphaButton", "GraphicRect",
    // "AspectRatioAdapter", "CustomEventHandler", "UIVertical", "UIHorizontal").
    static void RegisterTemplateTypes(engine::TemplateRegistry& registry);
};

}  // namespace zorvek
