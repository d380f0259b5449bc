// Signal: a list of listeners invoked in the order they were added (button clicks, scroll changes).
#pragma once

#include <functional>
#include <utility>
#include <vector>

namespace engine {

template <typename... Args>
class Signal {
  public:
    using Listener = std::function<void(Args...)>;

    // Returns an id for RemoveListener.
    int AddListener(Listener listener) {
        const int id = m_NextId++;
        m_Listeners.emplace_back(id, std::move(listener));
        return id;
    }
    void RemoveListener(int id) {
        std::erase_if(m_Listeners, [id](const auto& entry) { return entry.first == id; });
    }
    void RemoveAllListeners() { m_Listeners.clear(); }
    std::size_t GetListenerCount() const { return m_Listeners.size(); }

    // Calls the listeners present when the call starts; a listener may change the list or destroy
    // the signal's owner without disturbing the remaining calls.
    void Invoke(Args... args) const {
        const auto listeners = m_Listeners;
        for (const auto& [id, listener] : listeners) listener(args...);
    }

  private:
    std::vector<std::pair<int, Listener>> m_Listeners;
    int m_NextId = 1;
};

}  // namespace engine
