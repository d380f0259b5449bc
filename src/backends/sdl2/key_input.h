// The window's keyboard and game controllers as navigation keys, queued while events are polled.
#pragma once

#include <vector>

#include "backends/sdl2/sdl_handles.h"
#include "engine/navigation_input.h"

namespace engine {

// Keyboard: the arrows move (held, they repeat), Space, Enter and the keypad's Enter submit, Escape
// cancels, Tab and Shift+Tab step the focus (held, they repeat). Game controllers, through SDL's
// game controller API, opened as they are plugged in: the d-pad and the left stick move (the stick
// one step each time it is pushed past half way), A submits, Start cancels, the right shoulder and
// Back step the focus on, the left shoulder back. Without the controller subsystem the keyboard
// still works.
class KeyInput {
  public:
    // The queue must outlive this object.
    explicit KeyInput(NavigationInput& navigation);
    // Closes the controllers and, if this object started it, the controller subsystem.
    ~KeyInput();
    KeyInput(const KeyInput&) = delete;
    KeyInput& operator=(const KeyInput&) = delete;

    // Queues what the event means; true when it was a key or controller event (used or not).
    bool Queue(const SDL_Event& event);
    // While muted (the player types into a dialog) keys and buttons are dropped.
    void SetMuted(bool muted) { m_Muted = muted; }

  private:
    // The left stick of one controller, each axis -1, 0 or 1 as last pushed.
    struct Stick {
        SDL_JoystickID which = 0;
        int x = 0;
        int y = 0;
    };

    void OnKey(const SDL_KeyboardEvent& key);
    void OnButton(const SDL_ControllerButtonEvent& button);
    void OnAxis(const SDL_ControllerAxisEvent& axis);
    void Open(int deviceIndex);
    void Close(SDL_JoystickID which);
    Stick& StickOf(SDL_JoystickID which);

    NavigationInput& m_Navigation;
    bool m_Subsystem = false;
    bool m_Muted = false;
    std::vector<SdlGameControllerPtr> m_Controllers;
    std::vector<Stick> m_Sticks;
};

}  // namespace engine
