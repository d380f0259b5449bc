// Puts a framework module that is not itself a registry component into the framework registry.
#pragma once

#include <type_traits>
#include <utility>

#include "framework/framework_component.h"
#include "framework/framework_registry.h"

namespace zorvek {

// The event bus, state machines, procedures, localization and data nodes are plain classes; this
// wrapper registers one and forwards the per-frame update and the shutdown it has.
template <typename Module>
class FrameworkModule final : public framework::FrameworkComponent {
  public:
    template <typename... Args>
    explicit FrameworkModule(Args&&... args) : m_Module(std::forward<Args>(args)...) {}

    Module& Get() { return m_Module; }

    void Update(float elapseSeconds, float realElapseSeconds) override {
        if constexpr (requires { m_Module.Update(elapseSeconds, realElapseSeconds); }) {
            m_Module.Update(elapseSeconds, realElapseSeconds);
        } else if constexpr (requires { m_Module.Update(); }) {
            m_Module.Update();
        }
    }
    void Shutdown() override {
        if constexpr (requires { m_Module.Shutdown(); }) m_Module.Shutdown();
    }

  private:
    Module m_Module;
};

// The registered module of type Module, whether it is a registry component or wrapped; null when
// none is registered.
template <typename Module>
Module* FindModule(const framework::FrameworkRegistry& registry) {
    if constexpr (std::is_base_of_v<framework::FrameworkComponent, Module>) {
        return registry.GetComponent<Module>();
    } else {
        auto* wrapper = registry.GetComponent<FrameworkModule<Module>>();
        return wrapper != nullptr ? &wrapper->Get() : nullptr;
    }
}

}  // namespace zorvek
