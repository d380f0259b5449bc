// Actions that run once a given amount of game time has passed, in the order they fall due.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <vector>

namespace zorvek {

class DelayedActions {
  public:
    void After(float seconds, std::function<void()> action);
    // Moves time on by dt and runs what fell due, earliest first (ties in the order they were
    // added). An action added while they run waits for a later call.
    void Advance(float dt);
    std::size_t Count() const { return m_Entries.size(); }
    void Clear() { m_Entries.clear(); }

  private:
    struct Entry {
        float remaining = 0.0f;
        std::uint64_t order = 0;
        std::function<void()> action;
    };
    std::vector<Entry> m_Entries;
    std::uint64_t m_NextOrder = 0;
};

}  // namespace zorvek
