// What the desktop stand-in of the native service asks of the window it runs in, and hears from it.
#pragma once

#include <string>
#include <string_view>

namespace zorvek {

// The window backend implements this and makes it current while its window is open; a run
// without a window has none, and the stand-in then does without clipboard, shake and typing.
class DesktopHost {
  public:
    // What the window tells the stand-in, on the main thread while polling its events.
    class Listener {
      public:
        virtual ~Listener() = default;
        virtual void OnFocusChanged(bool focused) = 0;
        // Typed text (UTF-8) while text input is on.
        virtual void OnTextInput(std::string_view text) = 0;
        // The erase key while text input is on.
        virtual void OnTextErase() = 0;
    };

    DesktopHost() = default;
    DesktopHost(const DesktopHost&) = delete;
    DesktopHost& operator=(const DesktopHost&) = delete;
    virtual ~DesktopHost() = default;

    // False when the system clipboard refused the text.
    virtual bool SetClipboardText(const std::string& text) = 0;
    // Shakes the drawn content for that long.
    virtual void Shake(float seconds) = 0;
    // Typed text is sent to the listener while on.
    virtual void SetTextInput(bool on) = 0;

    // One listener at a time; null removes it.
    void SetListener(Listener* listener) { m_Listener = listener; }
    Listener* GetListener() const { return m_Listener; }

    // The host of the open window, or none.
    static DesktopHost* Current() { return s_Current; }
    static void SetCurrent(DesktopHost* host) { s_Current = host; }

  private:
    Listener* m_Listener = nullptr;
    static inline DesktopHost* s_Current = nullptr;
};

}  // namespace zorvek
