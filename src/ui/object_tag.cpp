/*
 * Reads a node's tag and registers the component for templates; a node without the component gives
 * the same tag as an unset one.
 */
#include "ui/object_tag.h"

namespace zorvek {

std::string ObjectTag::TagOf(const engine::Node& node) {
    const ObjectTag* tag = node.GetComponent<ObjectTag>();
    return tag != nullptr ? tag->GetTag() : std::string(Untagged);
}

void ObjectTag::Register(engine::TemplateRegistry& registry) {
    registry.Register<ObjectTag>("Tag").Property<std::string>(
        "tag", [](ObjectTag& component, const std::string& tag) { component.SetTag(tag); });
}

}  // namespace zorvek
