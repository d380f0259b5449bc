/*
 * Holds the shared default registry, the lookup of component types by name and the readers that
 * turn JSON into checked values. The readers keep no state and throw Error when a value has the
 * wrong type or shape, so a caller gets either a usable value or an exception. Sprites also need
 * the resolver carried by the parse context.
 */
#include "engine/template_registry.h"

#include <cmath>
#include <limits>

#include "engine/components/rich_text.h"
#include "engine/template_builtin_components.h"

namespace engine {

TemplateRegistry& TemplateRegistry::Default() {
    static TemplateRegistry registry = [] {
        // Filled as a local and passed on by reference, because a call to Default() during
        // registration would re-enter the initialisation of the static.
        TemplateRegistry built;
        RegisterBuiltinComponents(built);
        return built;
    }();
    return registry;
}

// Gives null for an unknown name. The pointer stays valid until that name is registered again,
// which destroys the old entry.
const TemplateRegistry::ComponentType* TemplateRegistry::Find(std::string_view name) const {
    const auto found = m_Types.find(name);
    return found == m_Types.end() ? nullptr : found->second.get();
}

bool TemplateRegistry::ReadBool(const nlohmann::json& json) {
    if (!json.is_boolean()) throw Error("expected true or false");
    return json.get<bool>();
}

int TemplateRegistry::ReadInt(const nlohmann::json& json) {
    if (json.is_number_integer()) {
        // The range is tested in the wider type before narrowing, so 3000000000 is refused instead
        // of wrapping. A value written as 3.0 never gets here, as it is not a JSON integer.
        const auto value = json.get<long long>();
        if (value >= std::numeric_limits<int>::min() && value <= std::numeric_limits<int>::max()) {
            return static_cast<int>(value);
        }
    }
    throw Error("expected a 32-bit integer");
}

float TemplateRegistry::ReadFloat(const nlohmann::json& json) {
    if (!json.is_number()) throw Error("expected a number");
    return json.get<float>();
}

std::string TemplateRegistry::ReadString(const nlohmann::json& json) {
    if (!json.is_string()) throw Error("expected a text");
    return json.get<std::string>();
}

namespace {

// Both bounds are inclusive, and the caller supplies the message used for each failure.
std::vector<float> ReadNumbers(const nlohmann::json& json, std::size_t minCount, std::size_t maxCount,
                               const char* expected) {
    if (!json.is_array() || json.size() < minCount || json.size() > maxCount)
        throw TemplateRegistry::Error(expected);
    std::vector<float> numbers;
    for (const auto& item : json) {
        if (!item.is_number()) throw TemplateRegistry::Error(expected);
        numbers.push_back(item.get<float>());
    }
    return numbers;
}

}  // namespace

Vector2 TemplateRegistry::ReadVector2(const nlohmann::json& json) {
    const auto n = ReadNumbers(json, 2, 2, "expected [x, y]");
    return {n[0], n[1]};
}

Vector3 TemplateRegistry::ReadVector3(const nlohmann::json& json) {
    // So 2 gives (2, 2, 2), while [2, 3] gives (2, 3, 1).
    if (json.is_number()) {
        const float v = json.get<float>();
        return {v, v, v};
    }
    const auto n = ReadNumbers(json, 2, 3, "expected a number, [x, y] or [x, y, z]");
    return {n[0], n[1], n.size() == 3 ? n[2] : 1.0f};
}

Color TemplateRegistry::ReadColor(const nlohmann::json& json) {
    static constexpr const char* kExpected =
        "expected a colour \"#rrggbb\", \"#rrggbbaa\" or [r, g, b, a] in 0..1";
    Color color{};
    if (json.is_string()) {
        if (!RichText::ParseHexColor(json.get<std::string>(), color)) throw Error(kExpected);
        return color;
    }
    const auto n = ReadNumbers(json, 3, 4, kExpected);
    // Three numbers mean an opaque colour, with alpha 1.
    return {n[0], n[1], n[2], n.size() == 4 ? n[3] : 1.0f};
}

std::shared_ptr<Sprite> TemplateRegistry::ReadSprite(const nlohmann::json& json,
                                                     const ParseContext& context) {
    const std::string path = ReadString(json);
    // Covers both a missing resolver and an empty std::function, which would throw its own
    // exception when called.
    if (context.sprites == nullptr || !*context.sprites)
        throw Error("sprite '" + path + "' needs an asset loader");
    std::string error;
    auto sprite = (*context.sprites)(path, error);
    if (!sprite) throw Error("sprite '" + path + "': " + error);
    return sprite;
}

}  // namespace engine
