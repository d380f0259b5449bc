/*
 * Keeps the named data that the states of one machine share, in an ordered map whose transparent
 * comparator lets a string_view be looked up without building a string.
 */
#include "framework/fsm/fsm_base.h"

#include <utility>

namespace framework {

bool FsmBase::HasData(std::string_view name) const {
    return m_Datas.find(name) != m_Datas.end();
}

// A stored empty std::any looks the same as a missing name here; HasData tells them apart.
std::any FsmBase::GetData(std::string_view name) const {
    const auto found = m_Datas.find(name);
    return found != m_Datas.end() ? found->second : std::any{};
}

void FsmBase::SetData(std::string_view name, std::any data) {
    const auto found = m_Datas.find(name);
    if (found != m_Datas.end()) {
        found->second = std::move(data);
    } else {
        m_Datas.emplace(std::string(name), std::move(data));
    }
}

bool FsmBase::RemoveData(std::string_view name) {
    const auto found = m_Datas.find(name);
    if (found == m_Datas.end()) return false;
    m_Datas.erase(found);
    return true;
}

}  // namespace framework
