/*
 * Looks up, updates and removes the owned machines. Removal has two steps: shutting a machine down
 * marks it destroyed, which hides it from lookups and updates at once, and Collect then frees it.
 * While m_Updating is set the freeing waits for the end of Update, because the machine being
 * removed may be the one whose state is running.
 */
#include "framework/fsm/fsm_component.h"

#include <algorithm>

namespace framework {

FsmComponent::~FsmComponent() {
    Shutdown();
}

std::size_t FsmComponent::Count() const {
    return static_cast<std::size_t>(
        std::count_if(m_Fsms.begin(), m_Fsms.end(), [](const auto& fsm) { return !fsm->IsDestroyed(); }));
}

bool FsmComponent::HasFsm(std::string_view name) const {
    return GetFsm(name) != nullptr;
}

FsmBase* FsmComponent::GetFsm(std::string_view name) const {
    for (const auto& fsm : m_Fsms) {
        if (!fsm->IsDestroyed() && fsm->Name() == name) return fsm.get();
    }
    return nullptr;
}

bool FsmComponent::DestroyFsm(std::string_view name) {
    FsmBase* fsm = GetFsm(name);
    if (fsm == nullptr) return false;
    fsm->Shutdown();
    if (!m_Updating) Collect();
    return true;
}

void FsmComponent::Update(float elapseSeconds, float realElapseSeconds) {
    m_Updating = true;
    // By index: a state may create another machine while it runs.
    const std::size_t count = m_Fsms.size();
    // The count is fixed before the loop, so a machine created during this pass gets its first
    // update in the next one.
    for (std::size_t i = 0; i < count; ++i) {
        if (!m_Fsms[i]->IsDestroyed()) m_Fsms[i]->Update(elapseSeconds, realElapseSeconds);
    }
    m_Updating = false;
    Collect();
}

void FsmComponent::Shutdown() {
    for (auto& fsm : m_Fsms) fsm->Shutdown();
    if (!m_Updating) Collect();
}

void FsmComponent::Collect() {
    std::erase_if(m_Fsms, [](const auto& fsm) { return fsm->IsDestroyed(); });
}

}  // namespace framework
