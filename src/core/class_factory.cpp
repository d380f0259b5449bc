#include "core/class_factory.h"

#include "engine/log.h"

namespace zorvek {

namespace {

constexpr std::string_view kNamespacePrefix = "Zorvek.";

}  // namespace

ClassFactory::Registry& ClassFactory::Classes() {
    static Registry registry;
    return registry;
}

const std::any* ClassFactory::FindConstructor(std::string_view name, std::type_index signature) {
    std::string fullName(kNamespacePrefix);
    fullName += name;
    const auto cls = Classes().find(fullName);
    if (cls == Classes().end()) {
        engine::Log::Error("Can not find class '{0}'.", fullName);
        return nullptr;
    }
    const auto constructor = cls->second.find(signature);
    if (constructor == cls->second.end()) {
        engine::Log::Error("Class '{0}' has no constructor for the given arguments.", fullName);
        return nullptr;
    }
    return &constructor->second;
}

void ClassFactory::LogUnreadableJson() {
    engine::Log::Error("Can not make an object from JSON text.");
}

}  // namespace zorvek
