// Keyboard and gamepad navigation as the game sees it: a queue of moves, presses and focus steps that
// the window fills while it polls its events and the game takes once per frame.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

namespace engine {

// What a key or a gamepad button means, whatever the device: the window backend maps arrows, Space,
// Enter, Escape and Tab (and a gamepad's stick, d-pad, A, Start and shoulders) onto these.
enum class NavigationKey : std::uint8_t {
    Up,
    Down,
    Left,
    Right,
    // Space or Enter; gamepad A.
    Submit,
    // Escape; gamepad Start.
    Cancel,
    // Tab; gamepad right shoulder or Back.
    Next,
    // Shift+Tab; gamepad left shoulder.
    Previous,
};

class NavigationInput {
  public:
    void Push(NavigationKey key) { m_Pending.push_back(key); }
    // The keys pushed since the last call, in order.
    std::vector<NavigationKey> Take();

    // The automation names of the keys: "up", "down", "left", "right", "enter", "escape", "tab",
    // "shift+tab"; none for any other name.
    static std::optional<NavigationKey> FromName(std::string_view name);

  private:
    std::vector<NavigationKey> m_Pending;
};

}  // namespace engine
