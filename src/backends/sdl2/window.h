// The game window: SDL video (and SDL_ttf) set up, a resizable high-DPI aware window with its
// renderer, the drawable size, reading back and saving what was drawn.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "backends/sdl2/sdl_handles.h"
#include "backends/sdl2/viewport.h"
#include "engine/math_types.h"

namespace engine {

class Window {
  public:
    struct Settings {
        // Size in screen points.
        int width = 540;
        int height = 960;
        std::string title = "Zorvek";
    };

    // None, with the reason in error, when SDL video, the font library, the window or its
    // renderer can not be set up.
    static std::unique_ptr<Window> Open(const Settings& settings, std::string& error);
    // Members go in reverse order: the renderer before its window, both before the libraries.
    ~Window() = default;
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    SDL_Window* GetSdlWindow() const { return m_Window.get(); }
    SDL_Renderer* GetRenderer() const { return m_Renderer.get(); }
    // Window size in points (what pointer events are measured in).
    Vector2Int GetPointSize() const;
    // Drawable size in pixels.
    Vector2Int GetOutputSize() const;
    // Where a canvas of this size sits in the window now.
    Viewport MakeViewport(Vector2 canvasSize) const;

    // Clears the whole output to the letterbox colour.
    void Clear();
    void Present();
    // RGBA pixels (rows from the top, alpha 255) of a part of the output as drawn since the
    // last Present; false with the reason logged when the renderer can not read them.
    bool ReadPixels(const Viewport::PixelRect& area, std::vector<std::uint8_t>& rgba) const;
    // Writes a part of the output as drawn since the last Present to a PNG file; false (logged)
    // when it can not be read or written.
    bool SaveScreenshot(const Viewport::PixelRect& area, const std::string& path) const;

  private:
    Window() = default;

    // Library set-up that is undone when the window goes (after the renderer and window).
    struct Libraries {
        bool video = false;
        bool fonts = false;
        ~Libraries();
    };

    Libraries m_Libraries;
    SdlWindowPtr m_Window;
    SdlRendererPtr m_Renderer;
};

}  // namespace engine
