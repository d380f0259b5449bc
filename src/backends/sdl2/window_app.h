// The game run in a window: the shared session plus the window's drawing, pointer input, keyboard
// and game controllers, sound output, the host of the native service's desktop stand-in (focus,
// clipboard, shake, typing) and the `screenshot FILE` script command.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "backends/headless/app_session.h"
#include "backends/sdl2/key_input.h"
#include "backends/sdl2/pointer_input.h"
#include "backends/sdl2/scene_renderer.h"
#include "backends/sdl2/sdl_desktop_host.h"
#include "backends/sdl2/window.h"

namespace engine {

class WindowApp {
  public:
    explicit WindowApp(const AppOptions& options);
    // Puts the silent sound output back if this run installed the mixer; the desktop host is no
    // longer current.
    ~WindowApp();
    WindowApp(const WindowApp&) = delete;
    WindowApp& operator=(const WindowApp&) = delete;

    // Starts the session and opens the window, the font and the sound output; false (logged)
    // when the session, the window or a font given with --font can not be opened. Without sound
    // output or a system font the run goes on silent or without labels.
    bool Start();
    // Runs `setup`, then frames until --frames are done, `quit` or the window closes.
    int Run(const AppSetup& setup);

    AppSession& GetSession() { return m_Session; }
    Window& GetWindow() { return *m_Window; }
    SceneRenderer& GetRenderer() { return *m_Renderer; }

  private:
    void PollEvents();
    void Render();
    // The screen the native layer measures: the window's pixels and where the canvas sits in them.
    void KeepScreenCurrent(const Viewport& viewport) const;
    // Uploads the game's newly decoded pictures, so that the frame that first draws one does not.
    void UploadDecodedPictures();

    AppSession m_Session;
    std::unique_ptr<Window> m_Window;
    std::unique_ptr<SceneRenderer> m_Renderer;
    std::unique_ptr<PointerInput> m_Pointer;
    std::unique_ptr<KeyInput> m_Keys;
    std::unique_ptr<SdlDesktopHost> m_Host;
    // Files the next rendered frame is saved to.
    std::vector<std::string> m_Screenshots;
    bool m_OwnsAudio = false;
    // The game's decode count when its pictures were last uploaded.
    std::uint64_t m_UploadedDecodes = 0;
    FrameLoop::Connection m_Poll;
    FrameLoop::Connection m_Dispatch;
    FrameLoop::Connection m_Render;
};

// An AppRunner (see backends/headless/headless_app.h): the exit code, 1 when the run can not start.
int RunWindow(const AppOptions& options, const AppSetup& setup);

}  // namespace engine
