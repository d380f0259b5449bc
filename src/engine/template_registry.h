// Component types a template may name, with their properties: how to read each from JSON and apply it.
#pragma once

#include <any>
#include <functional>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/components/component.h"
#include "engine/math_types.h"
#include "engine/node.h"
#include "engine/sprite.h"

namespace engine {

// Values are read (and checked) when a template is loaded and applied when it is instantiated.
// Property value kinds: bool, int, float, std::string, Vector2 ([x, y]), Vector3 ([x, y, z]),
// Color ("#rrggbb", "#rrggbbaa" or [r, g, b, a] in 0..1), Node* (a path below the component's
// node, "" for the node itself), std::shared_ptr<Sprite> (an asset path), enumerations by name, and
// custom readers.
class TemplateRegistry {
  public:
    // A bad value; the message says what was expected.
    class Error : public std::runtime_error {
      public:
        using std::runtime_error::runtime_error;
    };
    // Loads a sprite for a template (its asset path); none and a reason on failure.
    using SpriteResolver =
        std::function<std::shared_ptr<Sprite>(const std::string& path, std::string& error)>;
    struct ParseContext {
        const SpriteResolver* sprites = nullptr;
    };
    struct Property {
        std::function<std::any(const nlohmann::json&, const ParseContext&)> parse;
        std::function<void(Component&, const std::any&)> apply;
        // The value is a path that must lead to a node of the template.
        bool isNodePath = false;
    };
    struct ComponentType {
        std::string name;
        std::function<Component&(Node&)> add;
        std::map<std::string, Property, std::less<>> properties;
    };

    template <typename T>
    class Builder {
      public:
        explicit Builder(ComponentType& type) : m_Type(type) {}

        // A property of value kind V, applied by setter(T&, V).
        template <typename V, typename Setter>
        Builder& Property(std::string name, Setter setter) {
            TemplateRegistry::Property property;
            if constexpr (std::is_same_v<V, Node*>) {
                // Kept as text until the instance exists.
                property.parse = [](const nlohmann::json& json, const ParseContext&) {
                    return std::any(ReadString(json));
                };
                property.apply = [setter](Component& component, const std::any& value) {
                    setter(static_cast<T&>(component),
                           component.GetNode().Find(std::any_cast<const std::string&>(value)));
                };
                property.isNodePath = true;
            } else {
                property.parse = [](const nlohmann::json& json, const ParseContext& context) {
                    return std::any(ReadValue<V>(json, context));
                };
                property.apply = [setter](Component& component, const std::any& value) {
                    setter(static_cast<T&>(component), std::any_cast<const V&>(value));
                };
            }
            m_Type.properties[std::move(name)] = std::move(property);
            return *this;
        }
        // An enumeration written by name.
        template <typename E, typename Setter>
        Builder& Enum(std::string name, std::vector<std::pair<std::string, E>> names, Setter setter) {
            return Custom<E>(
                std::move(name),
                [names](const nlohmann::json& json) {
                    if (json.is_string()) {
                        for (const auto& [text, value] : names) {
                            if (json.get<std::string>() == text) return value;
                        }
                    }
                    std::string expected;
                    for (const auto& entry : names) expected += (expected.empty() ? "" : ", ") + entry.first;
                    throw Error("expected one of " + expected);
                },
                setter);
        }
        // A value read by parser(json) -> V, which throws Error when the value is wrong.
        template <typename V, typename Parser, typename Setter>
        Builder& Custom(std::string name, Parser parser, Setter setter) {
            TemplateRegistry::Property property;
            property.parse = [parser](const nlohmann::json& json, const ParseContext&) {
                return std::any(V(parser(json)));
            };
            property.apply = [setter](Component& component, const std::any& value) {
                setter(static_cast<T&>(component), std::any_cast<const V&>(value));
            };
            m_Type.properties[std::move(name)] = std::move(property);
            return *this;
        }

      private:
        ComponentType& m_Type;
    };

    // The registry templates use unless told otherwise; the engine's components are in it.
    static TemplateRegistry& Default();

    // Adds (or replaces) a component type under a name.
    template <typename T>
    Builder<T> Register(std::string name) {
        static_assert(std::is_base_of_v<Component, T>);
        auto type = std::make_unique<ComponentType>();
        type->name = name;
        type->add = [](Node& node) -> Component& { return node.AddComponent<T>(); };
        ComponentType& stored = *type;
        m_Types[std::move(name)] = std::move(type);
        return Builder<T>(stored);
    }
    const ComponentType* Find(std::string_view name) const;

    static bool ReadBool(const nlohmann::json& json);
    static int ReadInt(const nlohmann::json& json);
    static float ReadFloat(const nlohmann::json& json);
    static std::string ReadString(const nlohmann::json& json);
    static Vector2 ReadVector2(const nlohmann::json& json);
    // Also accepts [x, y] (z = 1, as for a scale) and a single number (uniform).
    static Vector3 ReadVector3(const nlohmann::json& json);
    static Color ReadColor(const nlohmann::json& json);

    template <typename V>
    static V ReadValue(const nlohmann::json& json, const ParseContext& context) {
        if constexpr (std::is_same_v<V, bool>) {
            return ReadBool(json);
        } else if constexpr (std::is_same_v<V, int>) {
            return ReadInt(json);
        } else if constexpr (std::is_same_v<V, float>) {
            return ReadFloat(json);
        } else if constexpr (std::is_same_v<V, std::string>) {
            return ReadString(json);
        } else if constexpr (std::is_same_v<V, Vector2>) {
            return ReadVector2(json);
        } else if constexpr (std::is_same_v<V, Vector3>) {
            return ReadVector3(json);
        } else if constexpr (std::is_same_v<V, Color>) {
            return ReadColor(json);
        } else {
            static_assert(std::is_same_v<V, std::shared_ptr<Sprite>>, "unsupported template property kind");
            return ReadSprite(json, context);
        }
    }

  private:
    static std::shared_ptr<Sprite> ReadSprite(const nlohmann::json& json, const ParseContext& context);

    std::map<std::string, std::unique_ptr<ComponentType>, std::less<>> m_Types;
};

}  // namespace engine
