// Template: a node tree described in JSON (layout, components, named references), instantiated as clones.
#pragma once

#include <any>
#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/math_types.h"
#include "engine/node.h"
#include "engine/template_registry.h"

namespace engine {

// The file format is described in assets/README.templates.md. Everything is checked when the
// template is parsed (structure, property values, node paths, sprites), so instantiation cannot fail.
// An instance remembers its template, so that any node of it can be copied.
class Template : public std::enable_shared_from_this<Template> {
  public:
    struct ParseOptions {
        const TemplateRegistry* registry = &TemplateRegistry::Default();
        TemplateRegistry::SpriteResolver sprites;
    };

    // name: the template's name (the asset's base name); source: what error messages call the file.
    // On failure: none, and error says "Template '<source>': <JSON path>: <problem>".
    static std::shared_ptr<const Template> Parse(const nlohmann::json& document, std::string name,
                                                 std::string_view source, const ParseOptions& options,
                                                 std::string& error);
    static std::shared_ptr<const Template> Parse(std::string_view text, std::string name,
                                                 std::string_view source, const ParseOptions& options,
                                                 std::string& error);

    const std::string& GetName() const { return m_Name; }

    // A new tree whose root is named GetName() + "(Clone)", appended as the last child of parent.
    Node& Instantiate(Node& parent) const;
    // The same without a parent, owned by the caller.
    std::unique_ptr<Node> Instantiate() const;
    // A copy of a node of an instance (or of a copy), named after it plus "(Clone)" and appended
    // as the last child of parent: its subtree as the template describes it, with the original's
    // own current active state, layout rectangle and transform. The node is found in the template
    // by the names on its path from the instance's root (the first child of a name wins). None,
    // and an error logged, for a node that no template built.
    static Node* InstantiateCopy(const Node& original, Node& parent);

    struct ComponentSpec {
        std::function<Component&(Node&)> add;
        bool enabled = true;
        std::vector<std::pair<std::function<void(Component&, const std::any&)>, std::any>> values;
    };
    struct NodeSpec {
        std::string name;
        bool active = true;
        Vector2 anchorMin{0.5f, 0.5f};
        Vector2 anchorMax{0.5f, 0.5f};
        Vector2 pivot{0.5f, 0.5f};
        Vector2 sizeDelta{100.0f, 100.0f};
        Vector2 anchoredPosition{};
        Vector3 scale{1.0f, 1.0f, 1.0f};
        float rotation = 0.0f;
        float z = 0.0f;
        std::vector<ComponentSpec> components;
        std::vector<NodeSpec> children;
    };

  private:
    Template() = default;
    // Builds an instance; under parent when given (then the result owns nothing), else detached.
    std::unique_ptr<Node> Build(Node* parent, Node*& placed) const;

    std::string m_Name;
    NodeSpec m_Root;
    std::vector<std::pair<std::string, std::vector<std::string>>> m_References;
};

}  // namespace engine
