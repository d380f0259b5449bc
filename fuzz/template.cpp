// Fuzzes the template loader with the component types the game registers: a template that parses
// is fully checked, so instantiating it, and copying any node of the instance from its own part of
// the template, cannot fail.
#include "engine/template.h"

#include <memory>
#include <string>
#include <vector>

#include "engine/image_texture.h"
#include "engine/node.h"
#include "engine/sprite.h"
#include "framework/ui/ui_form_logic_class.h"
#include "puzzle/star_block.h"
#include "rewards/log_cell.h"
#include "rewards/pay_selection.h"
#include "support/fuzz_check.h"
#include "ui/ui_registration.h"

namespace zorvek::fuzz {
namespace {

// The registry of a running game, and sprites that load for every path but the empty one.
const engine::Template::ParseOptions& Options() {
    static const engine::Template::ParseOptions options = [] {
        engine::TemplateRegistry& registry = engine::TemplateRegistry::Default();
        framework::UIFormLogicClass::Register(registry);
        UIRegistration::RegisterTemplateTypes(registry);
        StarBlock::Register(registry);
        LogCell::Register(registry);
        PaySelection::Register(registry);
        const std::shared_ptr<engine::Sprite> sprite = engine::Sprite::FromTexture(
            std::make_shared<const engine::ImageTexture>(2, 2, std::vector<std::uint8_t>(16, 255)));
        engine::Template::ParseOptions parse;
        parse.registry = &registry;
        parse.sprites = [sprite](const std::string& path, std::string& error) {
            if (path.empty()) error = "no sprite path";
            return path.empty() ? nullptr : sprite;
        };
        return parse;
    }();
    return options;
}

// Every node of the tree, parents before their children.
void Collect(engine::Node& node, std::vector<engine::Node*>& nodes) {
    nodes.push_back(&node);
    for (std::size_t i = 0; i < node.GetChildCount(); ++i) Collect(*node.GetChild(i), nodes);
}

// The names below a node, nested; each name carries its length, so no name can pass for another.
std::string Shape(const engine::Node& node) {
    std::string shape = "[";
    for (std::size_t i = 0; i < node.GetChildCount(); ++i) {
        const engine::Node& child = *node.GetChild(i);
        shape += std::to_string(child.GetName().size()) + ":" + child.GetName() + Shape(child);
    }
    return shape + "]";
}

}  // namespace
}  // namespace zorvek::fuzz

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace zorvek::fuzz;
    std::string error;
    const auto parsed =
        engine::Template::Parse(AsText(data, size), "Fuzzed", "fuzzed.json", Options(), error);
    Check((parsed != nullptr) == error.empty(), "a template fails exactly when it says why", error);
    if (parsed == nullptr) return 0;
    engine::Node scene("Scene");
    engine::Node& instance = parsed->Instantiate(scene);
    Check(instance.GetName() == "Fuzzed(Clone)", "an instance is named after its template");
    std::vector<engine::Node*> nodes;
    Collect(instance, nodes);
    engine::Node copies("Copies");
    for (const engine::Node* node : nodes) {
        const engine::Node* copy = engine::Template::InstantiateCopy(*node, copies);
        Check(
            copy != nullptr && copy->GetName() == node->GetName() + "(Clone)" && Shape(*copy) == Shape(*node),
            "every node of an instance copies, with the children the template gives it", node->GetPath());
    }
    return 0;
}
