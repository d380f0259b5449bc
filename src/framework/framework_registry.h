// The registry of framework modules: found by type, updated in registration order, shut down in reverse.
#pragma once

#include <cstddef>
#include <memory>
#include <utility>
#include <vector>

#include "framework/framework_component.h"

namespace framework {

// Owns its modules. Modules registered earlier are updated earlier and shut down later, so a
// module may rely on those registered before it during both.
class FrameworkRegistry {
  public:
    FrameworkRegistry() = default;
    FrameworkRegistry(const FrameworkRegistry&) = delete;
    FrameworkRegistry& operator=(const FrameworkRegistry&) = delete;
    // Shuts the modules down if Shutdown has not run yet.
    ~FrameworkRegistry();

    // Takes `component`; null, with an error logged, for a null one, one of a type already
    // registered, or after Shutdown.
    FrameworkComponent* Register(std::unique_ptr<FrameworkComponent> component);

    template <typename T, typename... Args>
    T* Add(Args&&... args) {
        return static_cast<T*>(Register(std::make_unique<T>(std::forward<Args>(args)...)));
    }

    // The first module that is a T (or derives from it); null when none.
    template <typename T>
    T* GetComponent() const {
        for (const auto& component : m_Components) {
            if (auto* found = dynamic_cast<T*>(component.get())) return found;
        }
        return nullptr;
    }

    std::size_t Count() const { return m_Components.size(); }

    // Updates every module in registration order; nothing after Shutdown.
    void Update(float elapseSeconds, float realElapseSeconds);
    // Shuts the modules down in reverse registration order and destroys them; once only.
    void Shutdown();
    bool IsShutdown() const { return m_Shutdown; }

  private:
    std::vector<std::unique_ptr<FrameworkComponent>> m_Components;
    bool m_Shutdown = false;
};

}  // namespace framework
