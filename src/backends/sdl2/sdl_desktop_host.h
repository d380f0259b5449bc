// The window's side of the desktop stand-in of the native service: SDL's clipboard, the shake of the
// drawn picture, typed text and the window's focus.
#pragma once

#include <string>

#include "backends/sdl2/sdl_handles.h"
#include "backends/sdl2/window_shake.h"
#include "platform/desktop_host.h"

namespace engine {

class SdlDesktopHost final : public zorvek::DesktopHost {
  public:
    // Text input stays off until the stand-in asks for it.
    SdlDesktopHost();

    bool SetClipboardText(const std::string& text) override;
    void Shake(float seconds) override;
    void SetTextInput(bool on) override;
    bool IsTextInputOn() const { return m_TextInput; }

    // Passes focus changes, and typed text and the erase key while text input is on, to the
    // listener; true when the event was one of those.
    bool HandleEvent(const SDL_Event& event);
    // Moves the shake on by real seconds: the picture's sideways offset in window points.
    float ShakeOffset(float dt) { return m_Shake.Advance(dt); }

  private:
    WindowShake m_Shake;
    bool m_TextInput = false;
};

}  // namespace engine
