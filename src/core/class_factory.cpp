/*
 * Holds the registry behind the factory's templates and searches it in two steps, by prefixed
 * class name and then by constructor signature. Callers pass the short name, while registration
 * stores the full one.
 */
#include "core/class_factory.h"

#include "engine/log.h"

namespace zorvek {

namespace {

constexpr std::string_view kNamespacePrefix = "Zorvek.";

std::string FullName(std::string_view name) {
    std::string fullName(kNamespacePrefix);
    fullName += name;
    return fullName;
}

}  // namespace

ClassFactory::Registry& ClassFactory::Classes() {
    // Built on first use, so classes may be registered from static initialisers in any order.
    static Registry registry;
    return registry;
}

const std::any* ClassFactory::FindConstructor(std::string_view name, std::type_index signature) {
    const std::string fullName = FullName(name);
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
    // Points into the registry itself; map nodes stay put when other classes are added, but
    // registering the same signature again replaces the value behind it.
    return &constructor->second;
}

bool ClassFactory::HasConstructor(std::string_view name, std::type_index signature) {
    const auto cls = Classes().find(FullName(name));
    return cls != Classes().end() && cls->second.contains(signature);
}

void ClassFactory::LogUnreadableJson() {
    engine::Log::Error("Can not make an object from JSON text.");
}

}  // namespace zorvek
