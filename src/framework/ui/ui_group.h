// A named UI group: a stack of open forms sharing one depth, with covering and pausing rules.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "engine/node.h"
#include "framework/ui/ui_group_helper_base.h"

namespace framework {

class UIForm;

// The last opened (or refocused) form is the top. Every form below the top is covered; every
// form below one that pauses what it covers is paused, and so is every form of a paused group.
// Paused forms are not updated.
class UIGroup {
  public:
    UIGroup(std::string name, int depth, UIGroupHelperBase& helper);
    UIGroup(const UIGroup&) = delete;
    UIGroup& operator=(const UIGroup&) = delete;

    const std::string& GetName() const { return m_Name; }
    int GetDepth() const { return m_Depth; }
    // Tells the helper and every form of the group.
    void SetDepth(int depth);
    bool GetPause() const { return m_Pause; }
    void SetPause(bool pause);

    UIGroupHelperBase& GetHelper() const { return m_Helper; }
    // The node the group's forms are placed under.
    engine::Node& GetNode() const { return m_Helper.GetNode(); }

    std::size_t UIFormCount() const { return m_Entries.size(); }
    // The top form; null when the group is empty.
    UIForm* GetCurrentUIForm() const;
    bool HasUIForm(int serialId) const { return GetUIForm(serialId) != nullptr; }
    bool HasUIForm(std::string_view uiFormAssetName) const { return GetUIForm(uiFormAssetName) != nullptr; }
    UIForm* GetUIForm(int serialId) const;
    // The topmost open form with that asset; null when none.
    UIForm* GetUIForm(std::string_view uiFormAssetName) const;
    // Open forms with that asset, top first.
    std::vector<UIForm*> GetUIForms(std::string_view uiFormAssetName) const;
    // Every open form, top first.
    std::vector<UIForm*> GetAllUIForms() const;

  private:
    friend class UIComponent;

    struct Entry {
        UIForm* form = nullptr;
        bool paused = false;
        bool covered = false;
    };

    // Pushes the form on top, uncovered and running.
    void AddUIForm(UIForm& form);
    void RemoveUIForm(UIForm& form);
    // False when the form is not in the group.
    bool MoveToTop(UIForm& form);
    // Brings places, covering and pausing up to date, calling the hooks of what changed. Hooks may
    // open and close forms; the pass then runs again once they return.
    void Refresh();
    void RefreshPass();
    void SetCovered(int serialId, bool covered);
    void SetPaused(int serialId, bool paused);
    // Updates the forms that are not paused, top first.
    void Update(float elapseSeconds, float realElapseSeconds);

    Entry* Find(int serialId);
    // Serial ids, top first, so hooks can change the group while it is walked.
    std::vector<int> TopFirstSerialIds() const;

    std::string m_Name;
    int m_Depth = 0;
    bool m_Pause = false;
    UIGroupHelperBase& m_Helper;
    // Bottom first.
    std::vector<Entry> m_Entries;
    bool m_Refreshing = false;
    bool m_RefreshAgain = false;
};

}  // namespace framework
