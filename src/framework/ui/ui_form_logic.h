// Base of every form's logic: the hooks the UI-form module calls, the form's node and its sequences.
#pragma once

#include <any>

#include "engine/components/component.h"
#include "engine/node.h"
#include "engine/sequence_runner.h"

namespace framework {

class UIForm;

// A component on the form instance's root node, made once per instance from the class the
// template names. The module calls OnInit once per instance, then OnOpen on every open and
// OnClose on every close; a closed instance waits in a pool (OnRecycle) and is opened again
// without a new OnInit. Overrides call the base version first.
class UIFormLogic : public engine::Component {
  public:
    // The form this logic belongs to; valid from OnInit on.
    UIForm& GetUIForm() const { return *m_UIForm; }
    engine::Node& CachedTransform() const { return GetNode(); }
    // Sequences of this form; every one stops when the form closes.
    engine::SequenceRunner& Sequences() { return m_Sequences; }

    // True from just before OnOpen to just after OnClose.
    bool IsAvailable() const { return m_Available; }
    bool IsVisible() const { return m_Visible; }
    // InternalSetVisible runs only when the value changes, and only while the form is open.
    void SetVisible(bool visible);

  protected:
    friend class UIComponent;
    friend class UIGroup;

    virtual void OnInit(const std::any& userData);
    // The instance went back to the pool after a close.
    virtual void OnRecycle();
    // Shows the form.
    virtual void OnOpen(const std::any& userData);
    // Hides the form; isShutdown when the whole module is shutting down.
    virtual void OnClose(bool isShutdown, const std::any& userData);
    // A form above that pauses what it covers was opened (or the group was paused): hides the form
    // and stops its updates.
    virtual void OnPause();
    // Shows the form again.
    virtual void OnResume();
    // Another form of the group is now above this one.
    virtual void OnCover();
    // This form is the top of its group again.
    virtual void OnReveal();
    // The form was brought to the top of its group.
    virtual void OnRefocus(const std::any& userData);
    // Every frame while open and not paused.
    virtual void OnUpdate(float elapseSeconds, float realElapseSeconds);
    // The group's depth or the form's place in it (0 at the bottom) changed.
    virtual void OnDepthChanged(int uiGroupDepth, int depthInUIGroup);
    // Applies visibility; the base (de)activates the node.
    virtual void InternalSetVisible(bool visible);

  private:
    UIForm* m_UIForm = nullptr;
    engine::SequenceRunner m_Sequences;
    bool m_Available = false;
    bool m_Visible = false;
};

}  // namespace framework
