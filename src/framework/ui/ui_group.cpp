/*
 * Keeps a stack of open forms, bottom first, and tells their logics when place, covering or
 * pausing changes. Adding, removing and moving a form call no hooks themselves; a later Refresh
 * compares the state stored for each form with the state it should have and calls hooks for the
 * differences. Because hooks may change the stack, Refresh and Update walk a snapshot of serial
 * ids and look each one up again before using it.
 */
#include "framework/ui/ui_group.h"

#include <algorithm>

#include "framework/ui/ui_form.h"
#include "framework/ui/ui_form_logic.h"

namespace framework {

// The helper is held by reference and must outlive the group. It is told the depth directly, since
// SetDepth would return early on the unchanged value.
UIGroup::UIGroup(std::string name, int depth, UIGroupHelperBase& helper)
    : m_Name(std::move(name)), m_Depth(depth), m_Helper(helper) {
    m_Helper.SetDepth(m_Depth);
}

void UIGroup::SetDepth(int depth) {
    if (m_Depth == depth) return;
    m_Depth = depth;
    m_Helper.SetDepth(m_Depth);
    Refresh();
}

void UIGroup::SetPause(bool pause) {
    if (m_Pause == pause) return;
    m_Pause = pause;
    Refresh();
}

UIForm* UIGroup::GetCurrentUIForm() const {
    return m_Entries.empty() ? nullptr : m_Entries.back().form;
}

UIForm* UIGroup::GetUIForm(int serialId) const {
    for (const Entry& entry : m_Entries) {
        if (entry.form->GetSerialId() == serialId) return entry.form;
    }
    return nullptr;
}

UIForm* UIGroup::GetUIForm(std::string_view uiFormAssetName) const {
    const auto found =
        std::find_if(m_Entries.rbegin(), m_Entries.rend(), [uiFormAssetName](const Entry& entry) {
            return entry.form->GetUIFormAssetName() == uiFormAssetName;
        });
    return found == m_Entries.rend() ? nullptr : found->form;
}

std::vector<UIForm*> UIGroup::GetUIForms(std::string_view uiFormAssetName) const {
    std::vector<UIForm*> forms;
    for (auto entry = m_Entries.rbegin(); entry != m_Entries.rend(); ++entry) {
        if (entry->form->GetUIFormAssetName() == uiFormAssetName) forms.push_back(entry->form);
    }
    return forms;
}

std::vector<UIForm*> UIGroup::GetAllUIForms() const {
    std::vector<UIForm*> forms;
    for (auto entry = m_Entries.rbegin(); entry != m_Entries.rend(); ++entry) forms.push_back(entry->form);
    return forms;
}

void UIGroup::AddUIForm(UIForm& form) {
    form.m_UIGroup = this;
    // Makes the next pass call OnDepthChanged even when the place and depth equal those of the
    // form's last opening.
    form.m_DepthReported = false;
    m_Entries.push_back({&form, false, false});
}

void UIGroup::RemoveUIForm(UIForm& form) {
    std::erase_if(m_Entries, [&form](const Entry& entry) { return entry.form == &form; });
}

bool UIGroup::MoveToTop(UIForm& form) {
    const auto found =
        std::ranges::find_if(m_Entries, [&form](const Entry& entry) { return entry.form == &form; });
    if (found == m_Entries.end()) return false;
    // Shifts the forms above down by one and keeps their order: moving A in [A, B, C] gives [B, C,
    // A].
    std::rotate(found, found + 1, m_Entries.end());
    return true;
}

// A call made from inside a hook only sets the flag, so passes never nest; the outer loop then
// runs another pass over the changed stack.
void UIGroup::Refresh() {
    if (m_Refreshing) {
        m_RefreshAgain = true;
        return;
    }
    m_Refreshing = true;
    do {
        m_RefreshAgain = false;
        RefreshPass();
    } while (m_RefreshAgain);
    m_Refreshing = false;
}

// Walks from the top, carrying pause and cover downwards. With [A, B, C] and B pausing what it
// covers, C runs uncovered, B is covered but still runs, and A is covered and paused.
void UIGroup::RefreshPass() {
    bool pause = m_Pause;
    bool cover = false;
    for (const int serialId : TopFirstSerialIds()) {
        const Entry* entry = Find(serialId);
        if (entry == nullptr) continue;
        UIForm& form = *entry->form;
        const int place = static_cast<int>(entry - m_Entries.data());
        if (!form.m_DepthReported || form.m_DepthInUIGroup != place || form.m_ReportedGroupDepth != m_Depth) {
            form.m_DepthReported = true;
            form.m_DepthInUIGroup = place;
            form.m_ReportedGroupDepth = m_Depth;
            form.GetLogic().OnDepthChanged(m_Depth, place);
            // The hook may have closed this form or moved the entries, so the old entry pointer is
            // not used again.
            if (Find(serialId) == nullptr) continue;
        }
        if (pause) {
            SetCovered(serialId, true);
            SetPaused(serialId, true);
            continue;
        }
        SetPaused(serialId, false);
        if (Find(serialId) == nullptr) continue;
        if (form.GetPauseCoveredUIForm()) pause = true;
        if (cover) {
            SetCovered(serialId, true);
        } else {
            SetCovered(serialId, false);
            cover = true;
        }
    }
}

void UIGroup::SetCovered(int serialId, bool covered) {
    Entry* entry = Find(serialId);
    if (entry == nullptr || entry->covered == covered) return;
    // Stored before the hook runs, because the hook may change m_Entries and leave this pointer
    // dangling.
    entry->covered = covered;
    UIFormLogic& logic = entry->form->GetLogic();
    if (covered) {
        logic.OnCover();
    } else {
        logic.OnReveal();
    }
}

void UIGroup::SetPaused(int serialId, bool paused) {
    Entry* entry = Find(serialId);
    if (entry == nullptr || entry->paused == paused) return;
    entry->paused = paused;
    UIFormLogic& logic = entry->form->GetLogic();
    if (paused) {
        logic.OnPause();
    } else {
        logic.OnResume();
    }
}

// The pause flag is read at each form's turn, so a form paused by an earlier OnUpdate is skipped
// in the same walk. A form opened during the walk is not in the snapshot and waits for the next
// call.
void UIGroup::Update(float elapseSeconds, float realElapseSeconds) {
    for (const int serialId : TopFirstSerialIds()) {
        const Entry* entry = Find(serialId);
        if (entry != nullptr && !entry->paused)
            entry->form->GetLogic().OnUpdate(elapseSeconds, realElapseSeconds);
    }
}

UIGroup::Entry* UIGroup::Find(int serialId) {
    for (Entry& entry : m_Entries) {
        if (entry.form->GetSerialId() == serialId) return &entry;
    }
    return nullptr;
}

std::vector<int> UIGroup::TopFirstSerialIds() const {
    std::vector<int> ids;
    ids.reserve(m_Entries.size());
    for (auto entry = m_Entries.rbegin(); entry != m_Entries.rend(); ++entry)
        ids.push_back(entry->form->GetSerialId());
    return ids;
}

}  // namespace framework
