// Makes logic components by class name: the game registers its form and entity classes once.
#pragma once

#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <type_traits>

#include "engine/node.h"

namespace framework {

// Base is the logic base (UIFormLogic, EntityLogic); a factory adds one new logic to a node.
template <typename Base>
class ComponentFactory {
  public:
    using Factory = std::function<Base&(engine::Node&)>;

    // Adds or replaces the class of that name.
    void Register(std::string className, Factory factory) {
        m_Factories[std::move(className)] = std::move(factory);
    }
    template <typename T>
    void Register(std::string className) {
        static_assert(std::is_base_of_v<Base, T>);
        Register(std::move(className), [](engine::Node& node) -> Base& { return node.AddComponent<T>(); });
    }

    bool Has(std::string_view className) const { return m_Factories.find(className) != m_Factories.end(); }
    // The new logic on `node`; null when no class of that name is registered.
    Base* Create(std::string_view className, engine::Node& node) const {
        const auto found = m_Factories.find(className);
        return found == m_Factories.end() ? nullptr : &found->second(node);
    }

  private:
    std::map<std::string, Factory, std::less<>> m_Factories;
};

}  // namespace framework
