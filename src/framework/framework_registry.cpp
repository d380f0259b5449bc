/*
 * Keeps the framework's modules in one ordered list that it owns. Register appends, Update walks
 * forward, and Shutdown walks backward before destroying them. A flag that is never reset closes
 * the registry, after which Register and Update do nothing to the list.
 */
#include "framework/framework_registry.h"

#include <typeindex>
#include <typeinfo>

#include "engine/log.h"
#include "framework/fsm/type_name.h"

namespace framework {

FrameworkRegistry::~FrameworkRegistry() {
    Shutdown();
}

FrameworkComponent* FrameworkRegistry::Register(std::unique_ptr<FrameworkComponent> component) {
    if (m_Shutdown) {
        engine::Log::Error("Framework components can not be registered after shutdown.");
        return nullptr;
    }
    if (component == nullptr) {
        engine::Log::Error("Framework component is invalid.");
        return nullptr;
    }
    const FrameworkComponent& added = *component;
    // Taken through a reference, typeid gives the runtime type. The match is exact, so a base
    // module and one derived from it can both be registered.
    const std::type_info& type = typeid(added);
    for (const auto& existing : m_Components) {
        const FrameworkComponent& registered = *existing;
        if (typeid(registered) == type) {
            engine::Log::Error("Framework component '{0}' is already registered.",
                               ShortTypeName(std::type_index(type)));
            return nullptr;
        }
    }
    m_Components.push_back(std::move(component));
    return m_Components.back().get();
}

void FrameworkRegistry::Update(float elapseSeconds, float realElapseSeconds) {
    if (m_Shutdown) return;
    for (const auto& component : m_Components) component->Update(elapseSeconds, realElapseSeconds);
}

void FrameworkRegistry::Shutdown() {
    if (m_Shutdown) return;
    // Set before the loop, so a module calling back into Register, Update or Shutdown meets the
    // early return and the list being walked stays unchanged.
    m_Shutdown = true;
    for (auto component = m_Components.rbegin(); component != m_Components.rend(); ++component) {
        (*component)->Shutdown();
    }
    // Destroyed in reverse as well, after every module has shut down.
    while (!m_Components.empty()) m_Components.pop_back();
}

}  // namespace framework
