// Registers the engine's own components (Canvas, Image, Text, ...) and their template properties.
#pragma once

namespace engine {

class TemplateRegistry;

void RegisterBuiltinComponents(TemplateRegistry& registry);

}  // namespace engine
