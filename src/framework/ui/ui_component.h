// The UI-form module: UI groups by name, forms opened from templates, stacked, pooled and updated.
#pragma once

#include <any>
#include <cstddef>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/asset.h"
#include "engine/node.h"
#include "framework/event/event_component.h"
#include "framework/framework_component.h"
#include "framework/framework_component_factory.h"
#include "framework/instance/instance_root.h"
#include "framework/resource/resource_component.h"
#include "framework/ui/ui_form.h"
#include "framework/ui/ui_form_logic.h"
#include "framework/ui/ui_group.h"
#include "framework/ui/ui_group_helper_base.h"

namespace framework {

// Opening loads the form template through the resource module (or takes a closed instance of the
// same asset from the pool, which opens at once), instantiates it under the group's node, makes
// its logic from the class the template names (see UIFormLogicClass) through the registered
// factories, calls OnInit once per instance and then OnOpen, and fires OpenUIFormSuccessEventArgs;
// a missing or broken template or an unknown logic class fires OpenUIFormFailureEventArgs
// instead. Serial ids start at 1; 0 means nothing was opened. Every open and close writes the
// trace line {"kind":"form","op":"open"|"close","id":SERIAL,"asset":PATH}.
class UIComponent : public FrameworkComponent {
  public:
    using UIGroupHelperFactory = std::function<UIGroupHelperBase&(engine::Node& groupNode)>;

    // Both modules must outlive this one. Adds the "UIFormLogic" template component type to the
    // default template registry.
    UIComponent(ResourceComponent& resource, EventComponent& event);
    ~UIComponent() override;

    // The node the group nodes are placed under (the scene's "UI/UI Form Instances"); until it is
    // set, a node of the module's own. Existing groups move along.
    void SetInstanceRoot(engine::Node& root);
    engine::Node& GetInstanceRoot() const;

    // How the helper of each new group is made; the base helper by default.
    void SetUIGroupHelperFactory(UIGroupHelperFactory factory) { m_HelperFactory = std::move(factory); }
    template <typename T>
    void SetUIGroupHelper() {
        SetUIGroupHelperFactory(
            [](engine::Node& node) -> UIGroupHelperBase& { return node.AddComponent<T>(); });
    }

    // Form logic classes by the names templates use.
    ComponentFactory<UIFormLogic>& GetUIFormLogicFactory() { return m_LogicFactory; }
    template <typename T>
    void RegisterUIFormLogic(std::string className) {
        m_LogicFactory.Register<T>(std::move(className));
    }

    // Adds a group with its own node (named after the group); false for an empty or taken name.
    bool AddUIGroup(std::string uiGroupName, int depth = 0);
    bool HasUIGroup(std::string_view uiGroupName) const { return GetUIGroup(uiGroupName) != nullptr; }
    UIGroup* GetUIGroup(std::string_view uiGroupName) const;
    std::vector<UIGroup*> GetAllUIGroups() const;
    std::size_t UIGroupCount() const { return m_Groups.size(); }

    // 0, with an error logged, for an empty asset path, an unknown group or after shutdown.
    int OpenUIForm(std::string uiFormAssetName, std::string_view uiGroupName, int priority = 0,
                   bool pauseCoveredUIForm = false, std::any userData = {});

    bool IsLoadingUIForm(int serialId) const;
    bool IsLoadingUIForm(std::string_view uiFormAssetName) const;
    std::vector<int> GetAllLoadingUIFormSerialIds() const;

    // Open forms only.
    bool HasUIForm(int serialId) const { return GetUIForm(serialId) != nullptr; }
    bool HasUIForm(std::string_view uiFormAssetName) const { return GetUIForm(uiFormAssetName) != nullptr; }
    UIForm* GetUIForm(int serialId) const;
    // The first open form with that asset (groups in the order added, each top first).
    UIForm* GetUIForm(std::string_view uiFormAssetName) const;
    std::vector<UIForm*> GetUIForms(std::string_view uiFormAssetName) const;
    std::vector<UIForm*> GetAllLoadedUIForms() const;
    // Whether the form is open (a pointer from an earlier opening may name a pooled instance).
    bool IsValidUIForm(const UIForm* uiForm) const;

    // Closes an open form (OnClose, its sequences stopped, back to the pool) or cancels one that is
    // still loading; false, with a warning, when the id names neither.
    bool CloseUIForm(int serialId, std::any userData = {});
    bool CloseUIForm(UIForm& uiForm, std::any userData = {});
    void CloseAllLoadedUIForms(std::any userData = {});
    void CloseAllLoadingUIForms() { m_Loading.clear(); }

    // Brings an open form to the top of its group and calls its OnRefocus.
    void RefocusUIForm(UIForm& uiForm, std::any userData = {});

    // Per-frame update of the open forms that are not paused.
    void Update(float elapseSeconds, float realElapseSeconds) override;
    // Closes every open form (isShutdown true), cancels loads and destroys instances and group
    // nodes; once only.
    void Shutdown() override;

  private:
    struct LoadingForm {
        int serialId = 0;
        std::string assetName;
        std::string groupName;
        bool pauseCoveredUIForm = false;
        std::any userData;
    };

    void OnLoadSuccess(int serialId, const engine::Template& formTemplate, float duration);
    void OnLoadFailure(int serialId, const std::string& errorMessage);
    // Takes the loading entry of serialId out; false when it was cancelled.
    bool TakeLoading(int serialId, LoadingForm& loading);
    // Instantiates the template and makes its logic; null, with the reason, on failure.
    UIForm* CreateInstance(const engine::Template& formTemplate, UIGroup& group, std::string& error);
    void OpenInstance(UIForm& form, int serialId, UIGroup& group, bool isNewInstance, LoadingForm request,
                      float duration);
    void CloseInstance(UIForm& form, bool isShutdown, const std::any& userData);
    void FireFailure(LoadingForm request, const std::string& errorMessage);

    ResourceComponent& m_Resource;
    EventComponent& m_Event;
    // A scene node may die before the module; the module then only forgets its instances.
    InstanceRoot m_InstanceRoot{"UI Form Instances", "UI Form Pool"};
    std::vector<std::unique_ptr<UIGroup>> m_Groups;
    std::vector<LoadingForm> m_Loading;
    // Closed instances by asset path, oldest first.
    std::map<std::string, std::vector<UIForm*>, std::less<>> m_Pool;
    ComponentFactory<UIFormLogic> m_LogicFactory;
    UIGroupHelperFactory m_HelperFactory;
    int m_Serial = 0;
    bool m_Shutdown = false;
    // Load callbacks that arrive after the module is gone see it expired.
    std::shared_ptr<bool> m_Alive = std::make_shared<bool>(true);
};

}  // namespace framework
