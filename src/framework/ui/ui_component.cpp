/*
 * Carries a UI form from request to open, closed and pooled. OpenUIForm reuses a pooled instance
 * or records a loading entry; the load result takes that entry back, builds an instance and passes
 * it to OpenInstance, where both paths meet. CloseInstance reverses this and puts the form in the
 * pool under its asset path. Hooks of the form logic run in the middle of these steps and may call
 * back into the module, so the order of the bookkeeping around them matters. Shutdown ends the
 * module for good.
 */
#include "framework/ui/ui_component.h"

#include <algorithm>
#include <utility>

#include "engine/log.h"
#include "engine/template.h"
#include "engine/template_registry.h"
#include "engine/trace.h"
#include "framework/framework_events.h"
#include "framework/ui/ui_form_logic_class.h"

namespace framework {

namespace {

void TraceForm(std::string_view op, const UIForm& form) {
    engine::Trace::Emit("form",
                        {{"op", op}, {"id", form.GetSerialId()}, {"asset", form.GetUIFormAssetName()}});
}

}  // namespace

UIComponent::UIComponent(ResourceComponent& resource, EventComponent& event)
    : m_Resource(resource), m_Event(event), m_HelperFactory([](engine::Node& node) -> UIGroupHelperBase& {
          return node.AddComponent<UIGroupHelperBase>();
      }) {
    UIFormLogicClass::Register(engine::TemplateRegistry::Default());
}

UIComponent::~UIComponent() {
    Shutdown();
}

void UIComponent::SetInstanceRoot(engine::Node& root) {
    m_InstanceRoot.Set(root);
}

engine::Node& UIComponent::GetInstanceRoot() const {
    return *m_InstanceRoot.Get();
}

bool UIComponent::AddUIGroup(std::string uiGroupName, int depth) {
    engine::Node* root = m_InstanceRoot.Get();
    // A shut-down module or a root node that no longer exists also refuses the group, without a
    // log line.
    if (m_Shutdown || uiGroupName.empty() || HasUIGroup(uiGroupName) || root == nullptr) return false;
    engine::Node& node = *root->CreateChild(uiGroupName);
    UIGroupHelperBase& helper = m_HelperFactory(node);
    helper.OnCreate();
    m_Groups.push_back(std::make_unique<UIGroup>(std::move(uiGroupName), depth, helper));
    return true;
}

UIGroup* UIComponent::GetUIGroup(std::string_view uiGroupName) const {
    for (const auto& group : m_Groups) {
        if (group->GetName() == uiGroupName) return group.get();
    }
    return nullptr;
}

std::vector<UIGroup*> UIComponent::GetAllUIGroups() const {
    std::vector<UIGroup*> groups;
    for (const auto& group : m_Groups) groups.push_back(group.get());
    return groups;
}

int UIComponent::OpenUIForm(std::string uiFormAssetName, std::string_view uiGroupName, int priority,
                            bool pauseCoveredUIForm, std::any userData) {
    if (m_Shutdown) {
        engine::Log::Error("Can not open UI form '{0}' after the UI module has shut down.", uiFormAssetName);
        return 0;
    }
    if (uiFormAssetName.empty()) {
        engine::Log::Error("UI form asset name is invalid.");
        return 0;
    }
    UIGroup* group = GetUIGroup(uiGroupName);
    if (group == nullptr) {
        engine::Log::Error("UI group '{0}' is not exist.", uiGroupName);
        return 0;
    }
    // Counted up after the checks, so refused calls use no id and the first accepted one gets 1.
    const int serialId = ++m_Serial;
    LoadingForm request{serialId, std::move(uiFormAssetName), group->GetName(), pauseCoveredUIForm,
                        std::move(userData)};
    if (const auto pooled = m_Pool.find(request.assetName);
        pooled != m_Pool.end() && !pooled->second.empty()) {
        UIForm* form = pooled->second.front();
        // Taken out of the pool before the hooks run; otherwise an OnOpen that opens the same
        // asset would be given this same instance.
        pooled->second.erase(pooled->second.begin());
        // OnOpen of a pooled form runs inside this call, before the caller has received the serial
        // id.
        OpenInstance(*form, serialId, *group, false, std::move(request), 0.0f);
        return serialId;
    }
    std::string assetName = request.assetName;
    // Recorded before the load is requested, so that a result delivered from inside LoadTemplate
    // would find it. Two opens of one asset make two entries and two requests, told apart by
    // serial id.
    m_Loading.push_back(std::move(request));
    m_Resource.LoadTemplate(
        std::move(assetName), priority, m_Alive,
        [this, serialId](const engine::Template& loaded, float duration) {
            OnLoadSuccess(serialId, loaded, duration);
        },
        [this, serialId](const std::string& errorMessage) { OnLoadFailure(serialId, errorMessage); });
    return serialId;
}

// Settles who ends a request: success, failure and CloseUIForm all come through here, and the
// first to take the entry wins. A load result for a cancelled id gets false and is dropped.
bool UIComponent::TakeLoading(int serialId, LoadingForm& loading) {
    const auto found = std::ranges::find_if(
        m_Loading, [serialId](const LoadingForm& entry) { return entry.serialId == serialId; });
    if (found == m_Loading.end()) return false;
    loading = std::move(*found);
    m_Loading.erase(found);
    return true;
}

void UIComponent::OnLoadSuccess(int serialId, const engine::Template& formTemplate, float duration) {
    LoadingForm request;
    if (!TakeLoading(serialId, request)) return;
    // Not null here: groups are removed only in Shutdown, which clears m_Loading first.
    UIGroup* group = GetUIGroup(request.groupName);
    std::string error;
    UIForm* form = CreateInstance(formTemplate, *group, error);
    if (form == nullptr) {
        FireFailure(std::move(request), error);
        return;
    }
    OpenInstance(*form, serialId, *group, true, std::move(request), duration);
}

void UIComponent::OnLoadFailure(int serialId, const std::string& errorMessage) {
    LoadingForm request;
    if (TakeLoading(serialId, request)) FireFailure(std::move(request), errorMessage);
}

UIForm* UIComponent::CreateInstance(const engine::Template& formTemplate, UIGroup& group,
                                    std::string& error) {
    engine::Node& node = formTemplate.Instantiate(group.GetNode());
    // Without a UIFormLogicClass component the template's own name is used: a template named
    // MainMenu then needs a logic class registered as MainMenu.
    const UIFormLogicClass* named = node.GetComponent<UIFormLogicClass>();
    const std::string className = named != nullptr ? named->GetClassName() : formTemplate.GetName();
    UIFormLogic* logic = m_LogicFactory.Create(className, node);
    if (logic == nullptr) {
        // The node already sits under the group, so a failed instance has to be removed again.
        node.Destroy();
        error = "Can not find UI form logic class '" + className + "'.";
        return nullptr;
    }
    UIForm& form = node.AddComponent<UIForm>();
    // Both links must be in place before OpenInstance, which reaches the logic through the form.
    form.m_Logic = logic;
    logic->m_UIForm = &form;
    return &form;
}

void UIComponent::OpenInstance(UIForm& form, int serialId, UIGroup& group, bool isNewInstance,
                               LoadingForm request, float duration) {
    engine::Node& node = form.GetNode();
    // A pooled instance comes from under the pool node, while a new one was created under the
    // group and stays there.
    if (node.GetParent() != &group.GetNode()) node.SetParent(group.GetNode(), false);
    node.SetAsLastSibling();
    // Filled in before the group and the hooks see the form, as a pooled instance still carries
    // the id, pause flag and path of its last opening.
    form.m_SerialId = serialId;
    form.m_UIFormAssetName = request.assetName;
    form.m_PauseCoveredUIForm = request.pauseCoveredUIForm;
    form.m_UIGroup = &group;
    UIFormLogic& logic = form.GetLogic();
    // During OnInit the form is not yet in its group, so lookups by id do not find it; during
    // OnOpen it has been added.
    if (isNewInstance) logic.OnInit(request.userData);
    group.AddUIForm(form);
    TraceForm("open", form);
    logic.m_Available = true;
    logic.OnOpen(request.userData);
    group.Refresh();

    // The request's path and user data are moved into the event only after the hooks have used
    // them. The form keeps its own copy of the path, which becomes its pool key on closing.
    auto success = std::make_unique<OpenUIFormSuccessEventArgs>();
    success->SerialId = serialId;
    success->UIFormAssetName = std::move(request.assetName);
    success->UIGroupName = group.GetName();
    success->UIForm = &form;
    success->Duration = duration;
    success->UserData = std::move(request.userData);
    m_Event.Fire(this, std::move(success));
}

// The warning has to come before the event is filled, because it reads strings that are then moved
// out. The event is fired whether or not anyone listens.
void UIComponent::FireFailure(LoadingForm request, const std::string& errorMessage) {
    // Nobody may be listening; the failure must still show up somewhere.
    if (m_Event.Count(OpenUIFormFailureEventArgs::EventId) == 0) {
        engine::Log::Warning("Can not open UI form '{0}' in UI group '{1}': {2}", request.assetName,
                             request.groupName, errorMessage);
    }
    auto failure = std::make_unique<OpenUIFormFailureEventArgs>();
    failure->SerialId = request.serialId;
    failure->UIFormAssetName = std::move(request.assetName);
    failure->UIGroupName = std::move(request.groupName);
    failure->PauseCoveredUIForm = request.pauseCoveredUIForm;
    failure->ErrorMessage = errorMessage;
    failure->UserData = std::move(request.userData);
    m_Event.Fire(this, std::move(failure));
}

bool UIComponent::IsLoadingUIForm(int serialId) const {
    return std::ranges::any_of(m_Loading,
                               [serialId](const LoadingForm& entry) { return entry.serialId == serialId; });
}

bool UIComponent::IsLoadingUIForm(std::string_view uiFormAssetName) const {
    return std::ranges::any_of(m_Loading, [uiFormAssetName](const LoadingForm& entry) {
        return entry.assetName == uiFormAssetName;
    });
}

std::vector<int> UIComponent::GetAllLoadingUIFormSerialIds() const {
    std::vector<int> ids;
    for (const LoadingForm& entry : m_Loading) ids.push_back(entry.serialId);
    return ids;
}

UIForm* UIComponent::GetUIForm(int serialId) const {
    for (const auto& group : m_Groups) {
        if (UIForm* form = group->GetUIForm(serialId)) return form;
    }
    return nullptr;
}

UIForm* UIComponent::GetUIForm(std::string_view uiFormAssetName) const {
    for (const auto& group : m_Groups) {
        if (UIForm* form = group->GetUIForm(uiFormAssetName)) return form;
    }
    return nullptr;
}

std::vector<UIForm*> UIComponent::GetUIForms(std::string_view uiFormAssetName) const {
    std::vector<UIForm*> forms;
    for (const auto& group : m_Groups) {
        for (UIForm* form : group->GetUIForms(uiFormAssetName)) forms.push_back(form);
    }
    return forms;
}

std::vector<UIForm*> UIComponent::GetAllLoadedUIForms() const {
    std::vector<UIForm*> forms;
    for (const auto& group : m_Groups) {
        for (UIForm* form : group->GetAllUIForms()) forms.push_back(form);
    }
    return forms;
}

// Asks the form's group for the form's id and compares pointers; a pooled form has no group and
// fails. An instance opened as 3, closed and reopened as 7 passes again through an old pointer, so
// only the id tells the two openings apart. The pointer must lead to an instance that still
// exists.
bool UIComponent::IsValidUIForm(const UIForm* uiForm) const {
    return uiForm != nullptr && uiForm->m_UIGroup != nullptr &&
           uiForm->m_UIGroup->GetUIForm(uiForm->m_SerialId) == uiForm;
}

bool UIComponent::CloseUIForm(int serialId, std::any userData) {
    if (UIForm* form = GetUIForm(serialId)) return CloseUIForm(*form, std::move(userData));
    LoadingForm cancelled;
    // Cancelling just drops the entry: no hook runs, no event fires, userData goes unused and the
    // later load result is ignored.
    if (TakeLoading(serialId, cancelled)) return true;
    engine::Log::Warning("Can not find UI form '{0}'.", serialId);
    return false;
}

bool UIComponent::CloseUIForm(UIForm& uiForm, std::any userData) {
    if (!IsValidUIForm(&uiForm)) {
        engine::Log::Warning("Can not close UI form '{0}': it is not open.", uiForm.GetSerialId());
        return false;
    }
    // Kept in a local because CloseInstance clears the form's own group pointer.
    UIGroup& group = *uiForm.m_UIGroup;
    CloseInstance(uiForm, false, userData);
    group.Refresh();
    return true;
}

void UIComponent::CloseAllLoadedUIForms(std::any userData) {
    for (UIForm* form : GetAllLoadedUIForms()) {
        // An earlier close may have closed this one from its hooks.
        if (IsValidUIForm(form)) CloseUIForm(*form, userData);
    }
}

// The form leaves its group before OnClose, so a hook that tries to close it again is refused by
// IsValidUIForm. Sequences are stopped after OnClose, which also catches those the hook started.
void UIComponent::CloseInstance(UIForm& form, bool isShutdown, const std::any& userData) {
    UIGroup& group = *form.m_UIGroup;
    TraceForm("close", form);
    group.RemoveUIForm(form);
    form.m_UIGroup = nullptr;
    UIFormLogic& logic = form.GetLogic();
    logic.OnClose(isShutdown, userData);
    logic.m_Available = false;
    logic.m_Sequences.StopAll();
    // At shutdown the caller destroys the nodes, so the form is neither recycled nor pooled.
    if (isShutdown) return;
    logic.OnRecycle();
    form.GetNode().SetParent(m_InstanceRoot.Pool(), false);
    // Pooled last, so that an open of the same asset from OnClose or OnRecycle can not pick up an
    // instance that is still closing.
    m_Pool[form.GetUIFormAssetName()].push_back(&form);
}

void UIComponent::RefocusUIForm(UIForm& uiForm, std::any userData) {
    if (!IsValidUIForm(&uiForm)) {
        engine::Log::Warning("Can not refocus UI form '{0}': it is not open.", uiForm.GetSerialId());
        return;
    }
    UIGroup& group = *uiForm.m_UIGroup;
    group.MoveToTop(uiForm);
    uiForm.GetNode().SetAsLastSibling();
    uiForm.GetLogic().OnRefocus(userData);
    group.Refresh();
}

void UIComponent::Update(float elapseSeconds, float realElapseSeconds) {
    if (m_Shutdown) return;
    for (const auto& group : m_Groups) group->Update(elapseSeconds, realElapseSeconds);
}

void UIComponent::Shutdown() {
    if (m_Shutdown) return;
    // Set first, so hooks run by the closes below can open no form and add no group, and a nested
    // or later call returns at once.
    m_Shutdown = true;
    m_Loading.clear();
    // When the root node is gone, no close hooks run and no nodes are destroyed; the module just
    // forgets its pointers.
    if (m_InstanceRoot.Get() != nullptr) {
        for (UIForm* form : GetAllLoadedUIForms()) {
            if (IsValidUIForm(form)) CloseInstance(*form, true, {});
        }
        m_InstanceRoot.DestroyPool();
        // The groups are cleared after this loop because their nodes are reached through them.
        for (const auto& group : m_Groups) group->GetNode().Destroy();
    }
    m_Pool.clear();
    m_Groups.clear();
}

}  // namespace framework
