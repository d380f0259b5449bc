/*
 * Translates SDL keyboard and controller events into navigation keys and pushes them into the
 * shared queue. Keys and buttons go through lookup tables, while the stick is turned into discrete
 * steps by remembering the last direction per controller. Device events maintain the list of open
 * controllers and their stick states. Muting blocks the pushes but not this bookkeeping.
 */
#include "backends/sdl2/key_input.h"

#include <algorithm>
#include <optional>
#include <span>
#include <utility>

#include "engine/log.h"

namespace engine {

namespace {

// Stick travel (of 32767) past which a push counts, and below which the stick is back at rest.
constexpr int kStickPush = 16384;
// The gap between the two limits stops a stick that trembles around one value from stepping
// repeatedly.
constexpr int kStickRest = 8192;

// The code is an SDL keycode in one table and a controller button in the other; the two number
// ranges overlap, so the tables must stay separate.
struct Mapping {
    int code = 0;
    NavigationKey key = NavigationKey::Up;
};

// Previous has no entry here because OnKey derives it from Next when Shift is held.
constexpr Mapping kKeys[] = {
    {SDLK_UP, NavigationKey::Up},           {SDLK_DOWN, NavigationKey::Down},
    {SDLK_LEFT, NavigationKey::Left},       {SDLK_RIGHT, NavigationKey::Right},
    {SDLK_SPACE, NavigationKey::Submit},    {SDLK_RETURN, NavigationKey::Submit},
    {SDLK_KP_ENTER, NavigationKey::Submit}, {SDLK_ESCAPE, NavigationKey::Cancel},
    {SDLK_TAB, NavigationKey::Next},
};

constexpr Mapping kButtons[] = {
    {SDL_CONTROLLER_BUTTON_DPAD_UP, NavigationKey::Up},
    {SDL_CONTROLLER_BUTTON_DPAD_DOWN, NavigationKey::Down},
    {SDL_CONTROLLER_BUTTON_DPAD_LEFT, NavigationKey::Left},
    {SDL_CONTROLLER_BUTTON_DPAD_RIGHT, NavigationKey::Right},
    {SDL_CONTROLLER_BUTTON_A, NavigationKey::Submit},
    {SDL_CONTROLLER_BUTTON_START, NavigationKey::Cancel},
    {SDL_CONTROLLER_BUTTON_RIGHTSHOULDER, NavigationKey::Next},
    {SDL_CONTROLLER_BUTTON_BACK, NavigationKey::Next},
    {SDL_CONTROLLER_BUTTON_LEFTSHOULDER, NavigationKey::Previous},
};

std::optional<NavigationKey> Find(std::span<const Mapping> table, int code) {
    for (const Mapping& mapping : table) {
        if (mapping.code == code) return mapping.key;
    }
    return std::nullopt;
}

}  // namespace

KeyInput::KeyInput(NavigationInput& navigation) : m_Navigation(navigation) {
    if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0) {
        m_Subsystem = true;
    } else {
        Log::Warning("No game controllers ({0}); the keyboard still works.", SDL_GetError());
    }
}

KeyInput::~KeyInput() {
    // The controllers must be closed while their subsystem is still running, so they go first.
    m_Controllers.clear();
    if (m_Subsystem) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
}

bool KeyInput::Queue(const SDL_Event& event) {
    switch (event.type) {
        case SDL_KEYDOWN:
            if (!m_Muted) OnKey(event.key);
            return true;
        case SDL_KEYUP:
        // Releases mean nothing to navigation but are still claimed, so the caller sees press and
        // release treated alike.
        case SDL_CONTROLLERBUTTONUP:
            return true;
        case SDL_CONTROLLERBUTTONDOWN:
            if (!m_Muted) OnButton(event.cbutton);
            return true;
        case SDL_CONTROLLERAXISMOTION:
            // Axis events are handled even while muted, so the remembered direction stays true. A
            // stick pushed during muting and still held afterwards does not step until it has
            // moved to another direction or come back to rest.
            OnAxis(event.caxis);
            return true;
        case SDL_CONTROLLERDEVICEADDED:
            // For an added device SDL passes a device index, for a removed one an instance id, so
            // Open and Close take different kinds of number.
            Open(event.cdevice.which);
            return true;
        case SDL_CONTROLLERDEVICEREMOVED:
            Close(event.cdevice.which);
            return true;
        default:
            return false;
    }
}

void KeyInput::OnKey(const SDL_KeyboardEvent& key) {
    std::optional<NavigationKey> meant = Find(kKeys, key.keysym.sym);
    if (!meant) return;
    // A held Space, Enter or Escape presses once.
    if (key.repeat != 0 && (*meant == NavigationKey::Submit || *meant == NavigationKey::Cancel)) return;
    // The modifier test accepts either Shift key. Repeats of Tab reach this point, so holding
    // Shift+Tab keeps stepping back.
    if (*meant == NavigationKey::Next && (key.keysym.mod & KMOD_SHIFT) != 0) meant = NavigationKey::Previous;
    m_Navigation.Push(*meant);
}

void KeyInput::OnButton(const SDL_ControllerButtonEvent& button) {
    if (const std::optional<NavigationKey> meant = Find(kButtons, button.button)) m_Navigation.Push(*meant);
}

void KeyInput::OnAxis(const SDL_ControllerAxisEvent& axis) {
    const bool alongX = axis.axis == SDL_CONTROLLER_AXIS_LEFTX;
    if (!alongX && axis.axis != SDL_CONTROLLER_AXIS_LEFTY) return;
    Stick& stick = StickOf(axis.which);
    int& direction = alongX ? stick.x : stick.y;
    const int value = axis.value;
    // Starts from the remembered direction, so a value between the two limits changes nothing. For
    // example 20000 sets 1, 10000 keeps it, 5000 sets 0, and a swing straight to -20000 sets -1
    // and pushes the opposite key.
    int now = direction;
    if (value >= kStickPush) {
        now = 1;
    } else if (value <= -kStickPush) {
        now = -1;
    } else if (value > -kStickRest && value < kStickRest) {
        now = 0;
    }
    if (now == direction) return;
    // Stored before the muted test, so that a push made while muted is remembered as already seen.
    direction = now;
    if (now == 0 || m_Muted) return;
    // The stick's y grows downwards.
    if (alongX) {
        m_Navigation.Push(now > 0 ? NavigationKey::Right : NavigationKey::Left);
    } else {
        m_Navigation.Push(now > 0 ? NavigationKey::Down : NavigationKey::Up);
    }
}

void KeyInput::Open(int deviceIndex) {
    if (!m_Subsystem) return;
    SdlGameControllerPtr controller(SDL_GameControllerOpen(deviceIndex));
    if (controller == nullptr) {
        Log::Warning("Can not open game controller {0}: {1}", deviceIndex, SDL_GetError());
        return;
    }
    Log::Info("Game controller '{0}' connected.", SDL_GameControllerName(controller.get()));
    m_Controllers.push_back(std::move(controller));
}

void KeyInput::Close(SDL_JoystickID which) {
    // Device indices shift as devices come and go, so the controller is matched by its instance
    // id.
    std::erase_if(m_Controllers, [which](const SdlGameControllerPtr& controller) {
        return SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(controller.get())) == which;
    });
    // Dropping the stick state as well keeps the list from growing with each reconnection.
    std::erase_if(m_Sticks, [which](const Stick& stick) { return stick.which == which; });
}

// Creates a resting entry on first use. The reference holds only until the list next grows or
// shrinks, so it must not be kept beyond the current event.
KeyInput::Stick& KeyInput::StickOf(SDL_JoystickID which) {
    const auto found = std::find_if(m_Sticks.begin(), m_Sticks.end(),
                                    [which](const Stick& stick) { return stick.which == which; });
    if (found != m_Sticks.end()) return *found;
    return m_Sticks.emplace_back(Stick{which, 0, 0});
}

}  // namespace engine
