/*
 * Hands queued navigation keys over in one batch and looks up keys by their exact, case-sensitive
 * names.
 */
#include "engine/navigation_input.h"

#include <array>
#include <utility>

namespace engine {

std::vector<NavigationKey> NavigationInput::Take() {
    std::vector<NavigationKey> taken;
    // Swapping empties the queue without copying the keys; one pushed after this waits for the
    // next call.
    taken.swap(m_Pending);
    return taken;
}

std::optional<NavigationKey> NavigationInput::FromName(std::string_view name) {
    static constexpr std::array<std::pair<std::string_view, NavigationKey>, 8> kNames{{
        {"up", NavigationKey::Up},
        {"down", NavigationKey::Down},
        {"left", NavigationKey::Left},
        {"right", NavigationKey::Right},
        {"enter", NavigationKey::Submit},
        {"escape", NavigationKey::Cancel},
        {"tab", NavigationKey::Next},
        {"shift+tab", NavigationKey::Previous},
    }};
    for (const auto& [text, key] : kNames) {
        if (text == name) return key;
    }
    return std::nullopt;
}

}  // namespace engine
