// Base of every form of the game: canvas, layout and sorting order, notched screens, fonts, closing.
#pragma once

#include <any>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "engine/components/canvas.h"
#include "engine/components/canvas_group.h"
#include "engine/components/text.h"
#include "engine/math_types.h"
#include "engine/node.h"
#include "engine/sequence.h"
#include "framework/localization/localization_component.h"
#include "framework/ui/ui_form_logic.h"
#include "startup/game_entry.h"
#include "ui/my_dictionary.h"
#include "ui/object_tag.h"
#include "ui/ui_form_id.h"

namespace zorvek {

// Forms of the game override the hooks again and call the base version first. Names the
// by-name helpers take are those of the template's named references (gameObjects); a name that
// is not there is an error of the template, logged, and the helper does nothing.
class UGuiForm : public framework::UIFormLogic {
  public:
    // Sorting steps per place within a group.
    static constexpr int DepthFactor = 100;
    // How far a notched screen pushes the form's top edge down, in layout units.
    static constexpr float NotchOffset = 64.0f;

    // The form's named child objects.
    MyDictionary gameObjects;
    // Result of the notched-screen query at init.
    bool IsIphoneXDevice = false;
    // Set on every open; forms clear it to ignore presses while they are busy.
    bool canClick = false;
    // The main font (a font asset name); empty until SetMainFont stores one, and labels keep
    // their own font while it is empty.
    static inline std::string s_MainFont;

    // True from a close request until the form is opened again.
    bool IsLeave() const { return m_IsLeave; }
    // The sorting order the form's canvas was authored with.
    int OriginalDepth() const { return m_OriginalDepth; }
    // The form canvas's current sorting order.
    int Depth() const { return m_CachedCanvas != nullptr ? m_CachedCanvas->GetSortingOrder() : 0; }

    // A method the template's FormAction buttons may name; it gets the button's integer.
    using Action = std::function<void(int arg)>;
    void AddAction(std::string method, Action action);
    // Runs the named action; an error naming the form and the method when there is none.
    void InvokeAction(std::string_view method, int arg);

    // The integer a form was opened with (an int or an integer variable); none for anything else.
    static std::optional<int> IntegerUserData(const std::any& userData);

    // The notched-screen query, until the platform bridge answers it (false without one).
    static void SetNotchQuery(std::function<bool()> query) { s_NotchQuery = std::move(query); }

    void Close() { Close(false); }
    // Stops the form's sequences; closes at once with ignoreFade, else after "FormOut" has played.
    void Close(bool ignoreFade);
    // Stops the form's sequences; with waitTime <= 0 closes at once (without the action),
    // otherwise only runs the action after waitTime seconds.
    void WaitClose(float waitTime, std::function<void()> action);
    engine::Sequence CloseWait(float waitTime, std::function<void()> action);
    engine::Sequence OpenWait(float waitTime, std::function<void()> action);

    // Empty font: error "Main font is invalid." and no change.
    static void SetMainFont(std::string font);
    void OpeniPhoneX(engine::Node& rect);
    void SetiPhoneXBg(engine::Node& rect);

    // Component T of the direct child `name` of parent (of the form's node when null).
    template <typename T>
    T* SwapUI(std::string_view name, engine::Node* parent = nullptr) {
        engine::Node* child = (parent != nullptr ? *parent : GetNode()).FindChild(name);
        return child != nullptr ? child->GetComponent<T>() : nullptr;
    }

    std::optional<int> OpenUIForm(UIFormId formId);
    // Closes the form that uiFormObject carries, if it carries one.
    void CloseUIForm(engine::Node& uiFormObject);

    // Rolls the number on the named label from start to end over time seconds, one step per frame.
    engine::Sequence JumpNumber(std::string textObjName, int start, int end, float time);

    engine::Node* GetObject(std::string_view objName) const;
    void HideObject(std::string_view objName);
    void ShowObject(std::string_view objName);

    // The label's text becomes the localized string "<tag>.<name>" of its object, formatted with args.
    template <typename... Args>
    void UpdataText(std::string_view objName, const Args&... args) {
        if (engine::Node* obj = GetObject(objName)) UpdataText(*obj, args...);
    }
    template <typename... Args>
    void UpdataText(engine::Node& obj, const Args&... args) {
        if (engine::Text* text = RequireComponent<engine::Text>(obj)) UpdataText(*text, args...);
    }
    template <typename... Args>
    void UpdataText(engine::Text& text, const Args&... args) {
        const framework::LocalizationComponent* localization = GameEntry::Localization();
        if (localization == nullptr) return;
        const engine::Node& node = text.GetNode();
        text.SetText(localization->GetString(ObjectTag::TagOf(node) + "." + node.GetName(), args...));
    }

    // The sprite of a UI sprite path on the object's image, at its size in pixels.
    void UpdataImage(engine::Node& obj, const std::string& imagePath);
    // Activates the object and plays the state on layer 0 from its start, unless it is already
    // in that state and the state loops.
    void PlayAnimator(std::string_view objName, std::string_view stateName);
    void PlayAnimator(engine::Node& obj, std::string_view stateName);
    void PlayParticleSystem(std::string_view objName);
    void PlayParticleSystem(engine::Node& obj);
    void StopParticleSystem(engine::Node& obj);
    // Plays every stopped particle system under the object, inactive ones included.
    void PlayParticleSystemChilds(std::string_view objName);
    void StopParticleSystemChilds(std::string_view objName);
    void UpdateFillAmount(std::string_view objName, float value);
    void UpdateColor(std::string_view objName, engine::Color color);
    // The button's interactable flag and its image's ray-cast target flag.
    void UpdateButtonInteractable(std::string_view objName, bool interactable);

  protected:
    void OnInit(const std::any& userData) override;
    void OnOpen(const std::any& userData) override;
    void OnDepthChanged(int uiGroupDepth, int depthInUIGroup) override;

    // Component T of obj; an error naming both when it has none.
    template <typename T>
    T* RequireComponent(engine::Node& obj) const {
        T* component = obj.GetComponent<T>();
        if (component == nullptr) LogMissingComponent(obj, typeid(T).name());
        return component;
    }

    // Component T of the named object; errors as GetObject and RequireComponent.
    template <typename T>
    T* NamedComponent(std::string_view objName) const {
        engine::Node* obj = GetObject(objName);
        return obj != nullptr ? RequireComponent<T>(*obj) : nullptr;
    }

    engine::Canvas* m_CachedCanvas = nullptr;
    engine::CanvasGroup* m_CanvasGroup = nullptr;

  private:
    engine::Sequence ExitSequence();
    void FillGameObjects();
    // Clicks of the FormAction buttons under the form call InvokeAction.
    void BindFormActions();
    void LogMissingComponent(const engine::Node& obj, const char* type) const;

    static inline std::function<bool()> s_NotchQuery;

    bool m_IsLeave = false;
    int m_OriginalDepth = 0;
    std::map<std::string, Action, std::less<>> m_Actions;
};

}  // namespace zorvek
