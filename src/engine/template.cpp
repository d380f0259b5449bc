/*
 * Turns JSON documents into immutable templates and builds node trees from them. Parse reads the
 * nodes through Reader, which checks fields and node paths and reports the JSON path of a mistake;
 * no template is returned after an error. Build creates the whole tree first, then the components,
 * then the origin marker and the named references. InstantiateCopy climbs from a node to the
 * nearest marker, finds the matching spec below it and builds that part again.
 */
#include "engine/template.h"

#include <algorithm>

#include "engine/components/named_references.h"
#include "engine/log.h"

namespace engine {

namespace {

// On the root of every instance and copy: the template and the part of it that built the subtree.
class TemplateOrigin : public Component {
  public:
    TemplateOrigin(std::shared_ptr<const Template> source, const Template::NodeSpec& spec)
        : m_Source(std::move(source)), m_Spec(spec) {}
    const std::shared_ptr<const Template>& GetSource() const { return m_Source; }
    const Template::NodeSpec& GetSpec() const { return m_Spec; }

  private:
    std::shared_ptr<const Template> m_Source;
    // Refers into the template held by m_Source, so the spec passed in must belong to that
    // template; the shared pointer keeps it alive as long as this component.
    const Template::NodeSpec& m_Spec;
};

using json = nlohmann::json;
using Error = TemplateRegistry::Error;

// Walks the document keeping the JSON path of the element being read, for error messages.
class Reader {
  public:
    Reader(const TemplateRegistry& registry, const TemplateRegistry::ParseContext& context)
        : m_Registry(registry), m_Context(context) {}

    // Fields left out keep the defaults of the spec, and an unknown field is an error, so a
    // misspelt key does not pass unnoticed. The path grows with each level, as in
    // /root/children/0/pivot.
    void ReadNode(const json& value, Template::NodeSpec& spec, const std::string& path) {
        if (!value.is_object()) Fail(path, "expected a node object");
        for (const auto& [key, item] : value.items()) {
            const std::string at = path + "/" + key;
            try {
                if (key == "name") {
                    spec.name = TemplateRegistry::ReadString(item);
                } else if (key == "active") {
                    spec.active = TemplateRegistry::ReadBool(item);
                } else if (key == "anchorMin") {
                    spec.anchorMin = TemplateRegistry::ReadVector2(item);
                } else if (key == "anchorMax") {
                    spec.anchorMax = TemplateRegistry::ReadVector2(item);
                } else if (key == "pivot") {
                    spec.pivot = TemplateRegistry::ReadVector2(item);
                } else if (key == "sizeDelta") {
                    spec.sizeDelta = TemplateRegistry::ReadVector2(item);
                } else if (key == "anchoredPosition") {
                    spec.anchoredPosition = TemplateRegistry::ReadVector2(item);
                } else if (key == "scale") {
                    spec.scale = TemplateRegistry::ReadVector3(item);
                } else if (key == "rotation") {
                    spec.rotation = TemplateRegistry::ReadFloat(item);
                } else if (key == "z") {
                    spec.z = TemplateRegistry::ReadFloat(item);
                } else if (key == "components") {
                    ReadComponents(item, spec, at);
                } else if (key == "children") {
                    if (!item.is_array()) throw Error("expected a list of nodes");
                    // Sized once, before any child is read: m_NodePaths keeps the addresses of
                    // specs, which later growth of this vector would invalidate.
                    spec.children.resize(item.size());
                    for (std::size_t i = 0; i < item.size(); ++i) {
                        ReadNode(item[i], spec.children[i], at + "/" + std::to_string(i));
                    }
                } else {
                    throw Error("unknown node field");
                }
            } catch (const Error& error) {
                Rethrow(at, error);
            }
        }
    }

    // Every node path of a component must lead to a node of the template.
    void CheckPaths() const {
        for (const auto& [at, start, path] : m_NodePaths) {
            if (Find(*start, path) == nullptr) Fail(at, "no node at path '" + path + "'");
        }
    }

    // Walks one name per round: "a/b" goes to the child a, then to its child b. An empty path
    // gives the start node itself, and a missing name ends the walk with null. Among children of
    // the same name the first is taken.
    static const Template::NodeSpec* Find(const Template::NodeSpec& start, std::string_view path) {
        const Template::NodeSpec* current = &start;
        while (!path.empty() && current != nullptr) {
            const auto slash = path.find('/');
            current = Child(*current, path.substr(0, slash));
            path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
        }
        return current;
    }

    // The child of that name after `skip` others of the same name (the first by default), or none.
    static const Template::NodeSpec* Child(const Template::NodeSpec& parent, std::string_view name,
                                           std::size_t skip = 0) {
        for (const Template::NodeSpec& child : parent.children) {
            // The name is compared first, so skip counts down only on children of that name. With
            // skip 1 and children A, B, A, the second A is returned.
            if (child.name == name && skip-- == 0) return &child;
        }
        return nullptr;
    }

    [[noreturn]] static void Fail(const std::string& path, const std::string& problem) {
        throw Error(path + ": " + problem);
    }

  private:
    // Errors from below already carry their path; plain value errors get this one.
    [[noreturn]] static void Rethrow(const std::string& path, const Error& error) {
        const std::string what = error.what();
        // Paths built here begin with a slash, which is how an error that is already located is
        // told from a plain one. A value error must therefore not begin with a slash, or it would
        // pass through without its path.
        if (!what.empty() && what.front() == '/') throw error;
        Fail(path, what);
    }

    // Each entry is matched to a registered type, and its properties are parsed now but applied
    // only when an instance is built. A wrong value thus fails at parse time, and instances share
    // the parsed values.
    void ReadComponents(const json& value, Template::NodeSpec& spec, const std::string& path) {
        if (!value.is_array()) throw Error("expected a list of components");
        for (std::size_t i = 0; i < value.size(); ++i) {
            const std::string at = path + "/" + std::to_string(i);
            const json& item = value[i];
            if (!item.is_object()) Fail(at, "expected a component object");
            const auto typeField = item.find("type");
            if (typeField == item.end() || !typeField->is_string()) Fail(at, "missing \"type\"");
            const TemplateRegistry::ComponentType* type = m_Registry.Find(typeField->get<std::string>());
            if (type == nullptr)
                Fail(at + "/type", "unknown component type '" + typeField->get<std::string>() + "'");
            Template::ComponentSpec component;
            component.add = type->add;
            for (const auto& [key, field] : item.items()) {
                const std::string fieldPath = at + "/" + key;
                try {
                    // The type was handled above and enabled belongs to every component, so
                    // neither is looked up among the properties of the type.
                    if (key == "type") continue;
                    if (key == "enabled") {
                        component.enabled = TemplateRegistry::ReadBool(field);
                        continue;
                    }
                    const auto property = type->properties.find(key);
                    if (property == type->properties.end()) throw Error("unknown property of " + type->name);
                    std::any parsed = property->second.parse(field, m_Context);
                    // The check is put off because the target may be a node that has not been read
                    // yet. The path starts at the node that has the component. A property marked
                    // isNodePath must parse to a std::string, and it is copied here before parsed
                    // is moved away.
                    if (property->second.isNodePath) {
                        m_NodePaths.push_back({fieldPath, &spec, std::any_cast<const std::string&>(parsed)});
                    }
                    component.values.emplace_back(property->second.apply, std::move(parsed));
                } catch (const Error& error) {
                    Rethrow(fieldPath, error);
                }
            }
            spec.components.push_back(std::move(component));
        }
    }

    struct PathCheck {
        std::string at;
        const Template::NodeSpec* start = nullptr;
        std::string path;
    };
    const TemplateRegistry& m_Registry;
    const TemplateRegistry::ParseContext& m_Context;
    std::vector<PathCheck> m_NodePaths;
};

// A single string becomes a list of one, so the caller handles both forms alike.
std::vector<std::string> ReadReferencePaths(const json& value) {
    if (value.is_string()) return {value.get<std::string>()};
    if (!value.is_array()) throw Error("expected a node path or a list of node paths");
    std::vector<std::string> paths;
    for (const json& item : value) paths.push_back(TemplateRegistry::ReadString(item));
    return paths;
}

// Creates children in spec order, which AddComponents relies on to pair them by index. The node's
// own name is left to the caller, because an instance root is named differently from its spec.
void BuildNode(Node& node, const Template::NodeSpec& spec) {
    node.SetActive(spec.active);
    node.SetAnchorMin(spec.anchorMin);
    node.SetAnchorMax(spec.anchorMax);
    node.SetPivot(spec.pivot);
    node.SetSizeDelta(spec.sizeDelta);
    node.SetAnchoredPosition(spec.anchoredPosition);
    node.SetLocalScale(spec.scale);
    node.SetLocalRotation(Quaternion::FromZDegrees(spec.rotation));
    node.SetLocalZ(spec.z);
    for (const auto& child : spec.children) BuildNode(*node.CreateChild(child.name), child);
}

// Components come after the whole tree exists, so node paths resolve.
void AddComponents(Node& node, const Template::NodeSpec& spec) {
    for (const auto& componentSpec : spec.components) {
        // The enabled state is set before the values, and the values are applied in the order in
        // which they were parsed.
        Component& component = componentSpec.add(node);
        component.SetEnabled(componentSpec.enabled);
        for (const auto& [apply, value] : componentSpec.values) apply(component, value);
    }
    for (std::size_t i = 0; i < spec.children.size(); ++i) AddComponents(*node.GetChild(i), spec.children[i]);
}

}  // namespace

// Errors thrown anywhere below are caught here and turned into one message that names the source;
// the result is then null. The registry in options must not be null, while error is written only
// on failure.
std::shared_ptr<const Template> Template::Parse(const json& document, std::string name,
                                                std::string_view source, const ParseOptions& options,
                                                std::string& error) {
    std::shared_ptr<Template> result(new Template());
    result->m_Name = std::move(name);
    const TemplateRegistry::ParseContext context{&options.sprites};
    try {
        if (!document.is_object()) Reader::Fail("", "expected an object with \"root\"");
        Reader reader(*options.registry, context);
        // Top-level keys are checked before any node is read, so an unknown one is reported ahead
        // of mistakes in the tree.
        for (const auto& [key, item] : document.items()) {
            if (key != "root" && key != "references") Reader::Fail("/" + key, "unknown template field");
        }
        const auto root = document.find("root");
        if (root == document.end()) Reader::Fail("", "missing \"root\"");
        reader.ReadNode(*root, result->m_Root, "/root");
        reader.CheckPaths();
        // References are optional. Their paths start at the root, so an empty path names the root
        // itself, and they can be checked at once because the tree is complete by now.
        if (const auto references = document.find("references"); references != document.end()) {
            if (!references->is_object()) Reader::Fail("/references", "expected an object of node paths");
            for (const auto& [key, item] : references->items()) {
                const std::string at = "/references/" + key;
                std::vector<std::string> paths;
                try {
                    paths = ReadReferencePaths(item);
                } catch (const Error& failure) {
                    Reader::Fail(at, failure.what());
                }
                for (const auto& path : paths) {
                    if (Reader::Find(result->m_Root, path) == nullptr)
                        Reader::Fail(at, "no node at path '" + path + "'");
                }
                result->m_References.emplace_back(key, std::move(paths));
            }
        }
    } catch (const Error& failure) {
        error = "Template '" + std::string(source) + "': " + failure.what();
        return nullptr;
    }
    return result;
}

std::shared_ptr<const Template> Template::Parse(std::string_view text, std::string name,
                                                std::string_view source, const ParseOptions& options,
                                                std::string& error) {
    // With exceptions turned off, malformed text gives a discarded value instead of a throw, and
    // so the caller gets an error message here too.
    json document = json::parse(text, nullptr, false);
    if (document.is_discarded()) {
        error = "Template '" + std::string(source) + "': not valid JSON";
        return nullptr;
    }
    return Parse(document, std::move(name), source, options, error);
}

// Ownership depends on parent: with one, the tree is handed to it and the returned pointer is
// empty; without one, the caller owns the returned tree. In both cases placed points at the new
// root.
std::unique_ptr<Node> Template::Build(Node* parent, Node*& placed) const {
    auto root = std::make_unique<Node>(m_Name + "(Clone)");
    BuildNode(*root, m_Root);
    placed = root.get();
    if (parent != nullptr) {
        // Done before the components are added, so they are created and set up with the node
        // already in its final tree. The move leaves root empty, which is why the steps below go
        // through placed.
        parent->AddChild(std::move(root));
    }
    AddComponents(*placed, m_Root);
    // Needs the template to be owned by a shared_ptr, as those made by Parse are.
    placed->AddComponent<TemplateOrigin>(shared_from_this(), m_Root);
    if (!m_References.empty()) {
        auto& references = placed->AddComponent<NamedReferences>();
        for (const auto& [key, paths] : m_References) {
            std::vector<Node*> nodes;
            // Looked up in the new instance, so each instance refers to its own nodes. This runs
            // after AddComponents, when the components are already set up.
            for (const auto& path : paths) nodes.push_back(placed->Find(path));
            references.Set(key, nodes);
        }
    }
    return root;
}

Node& Template::Instantiate(Node& parent) const {
    Node* placed = nullptr;
    // The returned pointer is empty here, since the parent has taken the tree.
    Build(&parent, placed);
    return *placed;
}

std::unique_ptr<Node> Template::Instantiate() const {
    Node* placed = nullptr;
    return Build(nullptr, placed);
}

// Rebuilds the part of the template that original came from, then carries over its current active
// state and placement. Component values come from the template, not from the present state of the
// original, and children added to it at run time are not copied. Returns null, after logging, when
// no matching spec is found.
Node* Template::InstantiateCopy(const Node& original, Node& parent) {
    // Each node below the origin by its name and how many siblings before it share the name: a
    // name may be empty, hold a "/" (which a path can not carry) or repeat among siblings, and
    // children added since the instance was built come after the template's.
    struct Step {
        std::string_view name;
        std::size_t namesakesBefore;
    };
    std::vector<Step> steps;
    const TemplateOrigin* origin = nullptr;
    for (const Node* node = &original; node != nullptr; node = node->GetParent()) {
        // The marker is tested before a step is recorded, so the marked node itself adds none. Its
        // name, which ends in "(Clone)", therefore never has to match the spec.
        origin = node->GetComponent<TemplateOrigin>();
        if (origin != nullptr) break;
        std::size_t namesakesBefore = 0;
        if (const Node* above = node->GetParent()) {
            // Only earlier siblings count. For the third of the children Item, Label, Item the
            // result is 1, which makes Child skip the first Item.
            for (std::size_t i = 0, at = static_cast<std::size_t>(node->GetSiblingIndex()); i < at; ++i) {
                if (above->GetChild(i)->GetName() == node->GetName()) ++namesakesBefore;
            }
        }
        steps.push_back({node->GetName(), namesakesBefore});
    }
    const Template::NodeSpec* spec = origin != nullptr ? &origin->GetSpec() : nullptr;
    // Steps were gathered from the node upwards, so they are replayed backwards, from the marker
    // down. With no steps the marker's own spec is used, and a name that is not found stops the
    // walk with null.
    for (auto step = steps.rbegin(); step != steps.rend() && spec != nullptr; ++step) {
        spec = Reader::Child(*spec, step->name, step->namesakesBefore);
    }
    if (spec == nullptr) {
        Log::Error("Node '{0}' was not built from a template; it can not be copied.", original.GetPath());
        return nullptr;
    }
    Node* copy = parent.CreateChild(original.GetName() + "(Clone)");
    BuildNode(*copy, *spec);
    AddComponents(*copy, *spec);
    // Marks the copy with the narrower spec, so it can be copied again, as can the nodes below it
    // that came from the template.
    copy->AddComponent<TemplateOrigin>(origin->GetSource(), *spec);
    // Applied last, over the values BuildNode took from the template, so the copy matches where
    // the original is now.
    copy->SetActive(original.IsActiveSelf());
    copy->SetAnchorMin(original.GetAnchorMin());
    copy->SetAnchorMax(original.GetAnchorMax());
    copy->SetPivot(original.GetPivot());
    copy->SetSizeDelta(original.GetSizeDelta());
    copy->SetAnchoredPosition(original.GetAnchoredPosition());
    copy->SetLocalScale(original.GetLocalScale());
    copy->SetLocalRotation(original.GetLocalRotation());
    copy->SetLocalZ(original.GetLocalZ());
    return copy;
}

}  // namespace engine
