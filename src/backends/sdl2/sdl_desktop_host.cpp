/*
 * Passes clipboard, shake and typing requests on to SDL and WindowShake, and turns SDL events into
 * listener calls. The flag set by SetTextInput decides whether HandleEvent claims typed text and
 * backspace or leaves them to its caller.
 */
#include "backends/sdl2/sdl_desktop_host.h"

namespace engine {

SdlDesktopHost::SdlDesktopHost() {
    // SDL turns text input on with the video system; typing only means something in a dialog.
    SDL_StopTextInput();
}

bool SdlDesktopHost::SetClipboardText(const std::string& text) {
    return SDL_SetClipboardText(text.c_str()) == 0;
}

void SdlDesktopHost::Shake(float seconds) {
    m_Shake.Start(seconds);
}

void SdlDesktopHost::SetTextInput(bool on) {
    m_TextInput = on;
    if (on) {
        SDL_StartTextInput();
    } else {
        SDL_StopTextInput();
    }
}

bool SdlDesktopHost::HandleEvent(const SDL_Event& event) {
    Listener* listener = GetListener();
    // Tested before the text input flag, so focus changes get through while typing is off; they
    // count as handled even without a listener.
    if (event.type == SDL_WINDOWEVENT && (event.window.event == SDL_WINDOWEVENT_FOCUS_LOST ||
                                          event.window.event == SDL_WINDOWEVENT_FOCUS_GAINED)) {
        if (listener != nullptr) listener->OnFocusChanged(event.window.event == SDL_WINDOWEVENT_FOCUS_GAINED);
        return true;
    }
    if (!m_TextInput) return false;
    if (event.type == SDL_TEXTINPUT) {
        if (listener != nullptr) listener->OnTextInput(event.text.text);
        return true;
    }
    // Backspace produces no text event, so it is caught as a key press.
    if (event.type == SDL_KEYDOWN && event.key.keysym.sym == SDLK_BACKSPACE) {
        if (listener != nullptr) listener->OnTextErase();
        return true;
    }
    return false;
}

}  // namespace engine
