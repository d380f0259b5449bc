// Registers the engine's own components (Canvas, Image, Text, ...) and their template properties.
#pragma once

#include "engine/components/graphic.h"
#include "engine/template_registry.h"

namespace engine {

void RegisterBuiltinComponents(TemplateRegistry& registry);

// Adds the properties every Graphic has ("color", "raycastTarget") to a type being registered;
// the builder is the caller's temporary, alive to the end of its statement.
template <typename T>
TemplateRegistry::Builder<T>& GraphicProperties(TemplateRegistry::Builder<T>&& builder) {
    static_assert(std::is_base_of_v<Graphic, T>);
    return builder.template Property<Color>("color", [](T& g, Color v) { g.SetColor(v); })
        .template Property<bool>("raycastTarget", [](T& g, bool v) { g.SetRaycastTarget(v); });
}

}  // namespace engine
