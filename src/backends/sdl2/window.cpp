/*
 * Opens the SDL window in stages and wraps its renderer for measuring, clearing, presenting and
 * reading back. Each stage of opening relies on the one before it, and a failure returns early
 * with the half-built object cleaning up after itself. Sizes come in points and in pixels, and a
 * viewport needs both. Screenshots go through the same pixel read-back that other callers can use.
 */
#include "backends/sdl2/window.h"

#include <algorithm>

#include "engine/image_codec.h"
#include "engine/log.h"

namespace engine {

Window::Libraries::~Libraries() {
    // The flags record which set-ups succeeded, so a window abandoned halfway through Open undoes
    // just those, fonts before video.
    if (fonts) TTF_Quit();
    if (video) SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

std::unique_ptr<Window> Window::Open(const Settings& settings, std::string& error) {
    std::unique_ptr<Window> window(new Window());
    // Smooth scaling of sprites; pointer input from mice and fingers kept apart (fingers are
    // read as touches, not as a second mouse); frames are paced by the frame loop, not vsync.
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    SDL_SetHint(SDL_HINT_RENDER_VSYNC, "0");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        error = std::string("SDL video: ") + SDL_GetError();
        return nullptr;
    }
    // Set only after success, so that an early return from here on shuts video down again.
    window->m_Libraries.video = true;
    if (TTF_Init() != 0) {
        error = std::string("SDL_ttf: ") + TTF_GetError();
        return nullptr;
    }
    window->m_Libraries.fonts = true;
    window->m_Window.reset(SDL_CreateWindow(settings.title.c_str(), SDL_WINDOWPOS_CENTERED,
                                            SDL_WINDOWPOS_CENTERED, settings.width, settings.height,
                                            SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI));
    if (window->m_Window == nullptr) {
        error = std::string("window: ") + SDL_GetError();
        return nullptr;
    }
    SDL_SetWindowMinimumSize(window->m_Window.get(), 90, 160);
    window->m_Renderer.reset(SDL_CreateRenderer(window->m_Window.get(), -1, SDL_RENDERER_ACCELERATED));
    if (window->m_Renderer == nullptr) {
        // Falls back to software drawing where no accelerated renderer can be made; the error
        // reported below is then the one from this second try.
        window->m_Renderer.reset(SDL_CreateRenderer(window->m_Window.get(), -1, SDL_RENDERER_SOFTWARE));
    }
    if (window->m_Renderer == nullptr) {
        error = std::string("renderer: ") + SDL_GetError();
        return nullptr;
    }
    // Applies to SDL's own fills and lines; textures carry their own blend mode, set by the
    // texture cache.
    SDL_SetRenderDrawBlendMode(window->m_Renderer.get(), SDL_BLENDMODE_BLEND);
    return window;
}

Vector2Int Window::GetPointSize() const {
    Vector2Int size;
    SDL_GetWindowSize(m_Window.get(), &size.x, &size.y);
    return size;
}

Vector2Int Window::GetOutputSize() const {
    Vector2Int size;
    // When the renderer can not tell its size, one pixel per point is assumed.
    if (SDL_GetRendererOutputSize(m_Renderer.get(), &size.x, &size.y) != 0) return GetPointSize();
    return size;
}

Viewport Window::MakeViewport(Vector2 canvasSize) const {
    return Viewport(canvasSize, GetOutputSize(), GetPointSize());
}

void Window::Clear() {
    SDL_SetRenderDrawColor(m_Renderer.get(), 0, 0, 0, 255);
    SDL_RenderClear(m_Renderer.get());
}

void Window::Present() {
    SDL_RenderPresent(m_Renderer.get());
}

bool Window::ReadPixels(const Viewport::PixelRect& area, std::vector<std::uint8_t>& rgba) const {
    if (area.width <= 0 || area.height <= 0) {
        Log::Error("Can not read an empty part of the window.");
        return false;
    }
    // Widths are cast before multiplying so that the product is not computed in int; 540x960
    // pixels need 2,073,600 bytes. From here on the caller's buffer is overwritten even when the
    // read fails, while an empty area leaves it untouched.
    rgba.assign(static_cast<std::size_t>(area.width) * static_cast<std::size_t>(area.height) * 4, 0);
    const SDL_Rect rect{area.x, area.y, area.width, area.height};
    if (SDL_RenderReadPixels(m_Renderer.get(), &rect, SDL_PIXELFORMAT_RGBA32, rgba.data(), area.width * 4) !=
        0) {
        Log::Error("Can not read the window's pixels: {0}", SDL_GetError());
        return false;
    }
    // What is on the screen is opaque, whatever the back buffer keeps in its alpha channel.
    for (std::size_t alpha = 3; alpha < rgba.size(); alpha += 4) rgba[alpha] = 255;
    return true;
}

bool Window::SaveScreenshot(const Viewport::PixelRect& area, const std::string& path) const {
    std::vector<std::uint8_t> rgba;
    // ReadPixels has already logged the reason, so nothing is added here.
    if (!ReadPixels(area, rgba)) return false;
    if (!ImageCodec::WritePng(path, area.width, area.height, rgba)) {
        Log::Error("Can not write the screenshot '{0}'.", path);
        return false;
    }
    Log::Info("Screenshot saved to '{0}'.", path);
    return true;
}

}  // namespace engine
