/*
 * Counts down a list of delays and runs the actions that are due. Advance moves the due entries
 * out of the list before running them, so an action may call After without disturbing the loop.
 */
#include "platform/delayed_actions.h"

#include <algorithm>
#include <utility>

namespace zorvek {

void DelayedActions::After(float seconds, std::function<void()> action) {
    m_Entries.push_back({seconds, m_NextOrder++, std::move(action)});
}

void DelayedActions::Advance(float dt) {
    for (Entry& entry : m_Entries) entry.remaining -= dt;
    const auto due = std::stable_partition(m_Entries.begin(), m_Entries.end(),
                                           [](const Entry& entry) { return entry.remaining > 0.0f; });
    std::vector<Entry> ready(std::make_move_iterator(due), std::make_move_iterator(m_Entries.end()));
    m_Entries.erase(due, m_Entries.end());
    // Delays of 0.2 and 0.5 stand at -0.8 and -0.5 after a step of 1.0, so the 0.2 one runs first.
    std::sort(ready.begin(), ready.end(), [](const Entry& a, const Entry& b) {
        return a.remaining != b.remaining ? a.remaining < b.remaining : a.order < b.order;
    });
    for (Entry& entry : ready) entry.action();
}

}  // namespace zorvek
