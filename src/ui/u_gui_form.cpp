/*
 * Sets a form up once in OnInit, resets it on each OnOpen, moves its sorting order when its depth
 * changes and closes it directly or after an exit animation. OnInit records the canvas and its
 * authored order, which OnDepthChanged later calculates from. Close and WaitClose stop the form's
 * running sequences before they do anything timed, so an old wait can not fire into a new one.
 * Helpers that take a name find their object through gameObjects, filled at init, and template
 * buttons reach code through the m_Actions map.
 */
#include "ui/u_gui_form.h"

#include <utility>

#include "engine/components/animator.h"
#include "engine/components/button.h"
#include "engine/components/graphic_raycaster.h"
#include "engine/components/image.h"
#include "engine/components/named_references.h"
#include "engine/components/particle_system.h"
#include "engine/log.h"
#include "engine/sequence_waits.h"
#include "engine/time.h"
#include "framework/localization/language.h"
#include "framework/variable/variable.h"
#include "ui/form_action.h"
#include "ui/reduced_motion.h"
#include "ui/u_gui_group_helper.h"
#include "ui/ui_extension.h"
#include "ui/ui_utils.h"

namespace zorvek {

namespace {

// The pop-in state of the forms' animators.
constexpr std::string_view kFormIn = "FormIn";

// Where a state starts: with reduced motion the pop-in at its end, so the form shows at once.
float EntryTime(std::string_view stateName) {
    return stateName == kFormIn && ReducedMotion::IsOn() ? 1.0f : 0.0f;
}

}  // namespace

void UGuiForm::OnInit(const std::any& userData) {
    framework::UIFormLogic::OnInit(userData);
    engine::Node& node = GetNode();
    m_CachedCanvas = &node.GetOrAddComponent<engine::Canvas>();
    m_CachedCanvas->SetOverrideSorting(true);
    // Must be read here, before any depth change has moved the canvas, because later depths are
    // built on the authored value.
    m_OriginalDepth = m_CachedCanvas->GetSortingOrder();
    m_CanvasGroup = &node.GetOrAddComponent<engine::CanvasGroup>();

    node.SetAnchorMin({0.0f, 0.0f});
    node.SetAnchorMax({1.0f, 1.0f});
    node.SetAnchoredPosition({0.0f, 0.0f});
    node.SetSizeDelta({0.0f, 0.0f});
    // Comes after the stretch above, whose zero size delta would undo the lowered top edge, and
    // before SetiPhoneXBg, which reads the flag set here.
    OpeniPhoneX(node);
    if (engine::Node* background = node.FindChild("bgImage")) SetiPhoneXBg(*background);
    node.GetOrAddComponent<engine::GraphicRaycaster>();

    const framework::LocalizationComponent* localization = GameEntry::Localization();
    // Only simplified Chinese swaps the font; other languages keep the template's. Inactive labels
    // are included, but labels added after init are not touched.
    if (localization != nullptr && localization->GetLanguage() == framework::Language::ChineseSimplified &&
        !s_MainFont.empty()) {
        for (engine::Text* text : node.GetComponentsInChildren<engine::Text>(true)) text->SetFont(s_MainFont);
    }
    FillGameObjects();
    BindFormActions();
}

void UGuiForm::BindFormActions() {
    for (FormAction* action : GetNode().GetComponentsInChildren<FormAction>(true)) {
        engine::Button* button = action->GetNode().GetComponent<engine::Button>();
        // One FormAction without a button is logged and skipped, and the remaining buttons are
        // still bound.
        if (button == nullptr) {
            LogMissingComponent(action->GetNode(), typeid(engine::Button).name());
            continue;
        }
        // The method name is looked up on the click, not here. A derived form calls the base
        // OnInit first, so it can still register its actions with AddAction afterwards.
        button->OnClick().AddListener(
            [this, method = action->GetMethod(), arg = action->GetArg()] { InvokeAction(method, arg); });
    }
}

// The pointer form of any_cast gives null on another type instead of throwing, and it does not
// convert: a long holding 5 gives none.
std::optional<int> UGuiForm::IntegerUserData(const std::any& userData) {
    if (const auto* value = std::any_cast<int>(&userData)) return *value;
    if (const auto* variable = std::any_cast<framework::VarInt32>(&userData)) return variable->GetValue();
    return std::nullopt;
}

void UGuiForm::AddAction(std::string method, Action action) {
    // A later registration under the same name replaces the earlier one, so a derived form can
    // take over an action.
    m_Actions.insert_or_assign(std::move(method), std::move(action));
}

void UGuiForm::InvokeAction(std::string_view method, int arg) {
    const auto found = m_Actions.find(method);
    if (found == m_Actions.end()) {
        engine::Log::Error("Form '{0}' has no action '{1}'.", GetNode().GetName(), method);
        return;
    }
    found->second(arg);
}

void UGuiForm::FillGameObjects() {
    gameObjects._keys.clear();
    gameObjects._values.clear();
    if (const auto* references = GetNode().GetComponent<engine::NamedReferences>()) {
        for (std::string& name : references->GetNames()) {
            // Keys and values are matched by position, so both lists grow together. The node is
            // fetched first because the name is moved away on the next line.
            gameObjects._values.emplace_back(references->Get(name));
            gameObjects._keys.push_back(std::move(name));
        }
    }
    gameObjects.OnAfterDeserialize();
}

void UGuiForm::OnOpen(const std::any& userData) {
    framework::UIFormLogic::OnOpen(userData);
    engine::Node& node = GetNode();
    node.SetLocalZ(0.0f);
    if (engine::Node* parent = node.GetParent()) parent->SetLocalZ(0.0f);
    canClick = true;
    m_IsLeave = false;
    // Templates whose animator starts in the pop-in play it unasked; with reduced motion it ends at once.
    auto* animator = node.GetComponent<engine::Animator>();
    if (animator != nullptr && ReducedMotion::IsOn() &&
        animator->GetCurrentAnimatorStateInfo(0).IsName(kFormIn)) {
        animator->Play(kFormIn, 0, 1.0f);
    }
}

void UGuiForm::OnDepthChanged(int uiGroupDepth, int depthInUIGroup) {
    // Read before the loop below, which moves the form's own canvas and with it what Depth
    // returns.
    const int oldDepth = Depth();
    framework::UIFormLogic::OnDepthChanged(uiGroupDepth, depthInUIGroup);
    // The shift from the present order to the wanted one. With authored order 5, group depth 0 and
    // place 2, the target is 5 + 0 + 200 = 205; from a present 105 the delta is 100, so a child
    // canvas at 107 goes to 207 and stays 2 above the form.
    const int delta = m_OriginalDepth + uiGroupDepth * UGuiGroupHelper::DepthFactor +
                      depthInUIGroup * DepthFactor - oldDepth;
    engine::Node& node = GetNode();
    for (engine::Canvas* canvas : node.GetComponentsInChildren<engine::Canvas>(true)) {
        canvas->SetSortingOrder(canvas->GetSortingOrder() + delta);
    }
    for (engine::ParticleSystem* particles : node.GetComponentsInChildren<engine::ParticleSystem>(true)) {
        particles->SetSortingOrder(particles->GetSortingOrder() + delta);
    }
}

void UGuiForm::Close(bool ignoreFade) {
    m_IsLeave = true;
    // Ends pending waits and an exit already under way, so a second Close starts "FormOut" again
    // instead of running two exits side by side.
    Sequences().StopAll();
    if (ignoreFade) {
        if (framework::UIComponent* ui = GameEntry::UI()) UIExtension::CloseUIForm(*ui, *this);
    } else {
        Sequences().Start(ExitSequence());
    }
}

engine::Sequence UGuiForm::ExitSequence() {
    if (auto* animator = GetNode().GetComponent<engine::Animator>()) {
        animator->Play("FormOut", 0, 0.0f);
        // The length has to be read after Play, since before it layer 0 still reports the previous
        // state. A form without an animator skips the wait and closes straight away.
        co_await engine::WaitSeconds{animator->GetCurrentAnimatorStateInfo(0).length};
    }
    if (framework::UIComponent* ui = GameEntry::UI()) UIExtension::CloseUIForm(*ui, *this);
}

// Neither branch touches m_IsLeave. After a positive wait the form stays open unless the action
// closes it.
void UGuiForm::WaitClose(float waitTime, std::function<void()> action) {
    Sequences().StopAll();
    if (waitTime <= 0.0f) {
        if (framework::UIComponent* ui = GameEntry::UI()) UIExtension::CloseUIForm(*ui, *this);
        return;
    }
    Sequences().Start(CloseWait(waitTime, std::move(action)));
}

// The parameters are taken by value because they must outlive the caller's statement while the
// sequence is suspended. An empty action is allowed, and the test keeps it from being called.
engine::Sequence UGuiForm::CloseWait(float waitTime, std::function<void()> action) {
    co_await engine::WaitSeconds{waitTime};
    if (action) action();
}

// Only returns the sequence; the caller has to start it. Started on the form's own Sequences, it
// is ended by Close and WaitClose like the others.
engine::Sequence UGuiForm::OpenWait(float waitTime, std::function<void()> action) {
    co_await engine::WaitSeconds{waitTime};
    if (action) action();
}

void UGuiForm::SetMainFont(std::string font) {
    if (font.empty()) {
        engine::Log::Error("Main font is invalid.");
        return;
    }
    // Read in OnInit only, so forms that are already initialised keep the font they have.
    s_MainFont = std::move(font);
}

void UGuiForm::OpeniPhoneX(engine::Node& rect) {
    // The first test keeps an unset query from being called, which would throw; no query counts as
    // no notch.
    IsIphoneXDevice = s_NotchQuery && s_NotchQuery();
    if (IsIphoneXDevice) rect.SetOffsetMax({0.0f, -NotchOffset});
}

void UGuiForm::SetiPhoneXBg(engine::Node& rect) {
    if (!IsIphoneXDevice) return;
    const engine::Vector2 offset = rect.GetOffsetMax();
    // Adds to the present offset rather than replacing it, so the template's own value survives.
    // For a background stretched over the form, the form's -64 and this +64 cancel out and the
    // picture still reaches the top of the screen.
    rect.SetOffsetMax({offset.x, offset.y + NotchOffset});
}

std::optional<int> UGuiForm::OpenUIForm(UIFormId formId) {
    framework::UIComponent* ui = GameEntry::UI();
    return ui != nullptr ? UIExtension::OpenUIForm(*ui, formId) : std::nullopt;
}

void UGuiForm::CloseUIForm(engine::Node& uiFormObject) {
    framework::UIComponent* ui = GameEntry::UI();
    // Goes straight to the UI module, the step ExitSequence takes last, so "FormOut" is not
    // played.
    if (auto* form = uiFormObject.GetComponent<UGuiForm>(); form != nullptr && ui != nullptr) {
        UIExtension::CloseUIForm(*ui, *form);
    }
}

// The step is worked out once, from the frame time at the start, and cut to a whole number. From 0
// to 100 over 1 second at 1/32 second a frame it is 3.125, so 3; after 32 frames the label shows
// 96. A range too small for one step per frame holds the start value until the end.
engine::Sequence UGuiForm::JumpNumber(std::string textObjName, int start, int end, float time) {
    // A non-positive time skips the roll (and must not divide by zero).
    const int step = time > 0.0f
                         ? static_cast<int>(static_cast<double>(engine::Time::DeltaTime()) *
                                            (static_cast<double>(end - start) / static_cast<double>(time)))
                         : 0;
    int value = start;
    float remaining = time;
    while (remaining > 0.0f) {
        value += step;
        remaining -= engine::Time::DeltaTime();
        UpdataText(textObjName, value);
        co_await engine::EndOfFrame{};
    }
    // Writes the exact end value, making up for what the whole-number step lost or overshot.
    UpdataText(textObjName, end);
}

engine::Node* UGuiForm::GetObject(std::string_view objName) const {
    const auto found = gameObjects.find(std::string(objName));
    // A name that is known but whose node is gone gives null as well, and is logged just like an
    // unknown name.
    engine::Node* obj = found != gameObjects.end() ? found->second.Get() : nullptr;
    if (obj == nullptr) engine::Log::Error("Form '{0}' has no object '{1}'.", GetNode().GetName(), objName);
    return obj;
}

void UGuiForm::HideObject(std::string_view objName) {
    if (engine::Node* obj = GetObject(objName)) obj->SetActive(false);
}

void UGuiForm::ShowObject(std::string_view objName) {
    if (engine::Node* obj = GetObject(objName)) obj->SetActive(true);
}

void UGuiForm::UpdataImage(engine::Node& obj, const std::string& imagePath) {
    UIUtils::UpdateUIImage(obj, imagePath, true);
}

void UGuiForm::PlayAnimator(std::string_view objName, std::string_view stateName) {
    if (engine::Node* obj = GetObject(objName)) PlayAnimator(*obj, stateName);
}

void UGuiForm::PlayAnimator(engine::Node& obj, std::string_view stateName) {
    // Done before the animator is looked for, so an object without one is still shown, with an
    // error in the log.
    obj.SetActive(true);
    auto* animator = RequireComponent<engine::Animator>(obj);
    if (animator == nullptr) return;
    const engine::AnimatorStateInfo current = animator->GetCurrentAnimatorStateInfo(0);
    // Lets callers ask for a looping state repeatedly without jerking it back to its start. A
    // state that does not loop is played again each time.
    if (current.loop && current.IsName(stateName)) return;
    animator->Play(stateName, 0, EntryTime(stateName));
}

void UGuiForm::PlayParticleSystem(std::string_view objName) {
    if (engine::Node* obj = GetObject(objName)) PlayParticleSystem(*obj);
}

void UGuiForm::PlayParticleSystem(engine::Node& obj) {
    if (auto* particles = RequireComponent<engine::ParticleSystem>(obj)) particles->Play();
}

void UGuiForm::StopParticleSystem(engine::Node& obj) {
    if (auto* particles = RequireComponent<engine::ParticleSystem>(obj)) particles->Stop();
}

void UGuiForm::PlayParticleSystemChilds(std::string_view objName) {
    engine::Node* obj = GetObject(objName);
    if (obj == nullptr) return;
    for (engine::ParticleSystem* particles : obj->GetComponentsInChildren<engine::ParticleSystem>(true)) {
        // Systems that are already playing are left alone, so their effect does not restart.
        if (!particles->IsPlaying()) particles->Play();
    }
}

void UGuiForm::StopParticleSystemChilds(std::string_view objName) {
    engine::Node* obj = GetObject(objName);
    if (obj == nullptr) return;
    for (engine::ParticleSystem* particles : obj->GetComponentsInChildren<engine::ParticleSystem>(true)) {
        particles->Stop();
    }
}

void UGuiForm::UpdateFillAmount(std::string_view objName, float value) {
    if (auto* image = NamedComponent<engine::Image>(objName)) image->SetFillAmount(value);
}

void UGuiForm::UpdateColor(std::string_view objName, engine::Color color) {
    if (auto* image = NamedComponent<engine::Image>(objName)) image->SetColor(color);
}

void UGuiForm::UpdateButtonInteractable(std::string_view objName, bool interactable) {
    engine::Node* obj = GetObject(objName);
    if (obj == nullptr) return;
    // The two parts are checked separately: a missing button is logged and the image is still
    // updated. With the ray-cast target off, presses pass through to whatever lies behind.
    if (auto* button = RequireComponent<engine::Button>(*obj)) button->SetInteractable(interactable);
    if (auto* image = RequireComponent<engine::Image>(*obj)) image->SetRaycastTarget(interactable);
}

// Not a template, so RequireComponent can call it from the header while the logging stays here.
// The type text is what typeid gives, and its spelling depends on the compiler.
void UGuiForm::LogMissingComponent(const engine::Node& obj, const char* type) const {
    engine::Log::Error("Object '{0}' of form '{1}' has no component {2}.", obj.GetName(), GetNode().GetName(),
                       type);
}

}  // namespace zorvek
