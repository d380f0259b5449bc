/*
 * Ties the session to a real window by hooking three callbacks into its frame loop: polling,
 * pointer dispatch and rendering. Polling sorts each SDL event to the quit request, the desktop
 * host, the keys or the pointer, in that order. Rendering draws the scene, uploads new pictures,
 * saves requested screenshots and presents. Start has to succeed before Run, because the callbacks
 * use the objects it creates.
 */
#include "backends/sdl2/window_app.h"

#include <cmath>

#include "backends/sdl2/font_locator.h"
#include "backends/sdl2/sdl_audio_device.h"
#include "engine/asset_loader.h"
#include "engine/audio_device.h"
#include "engine/log.h"
#include "engine/screen.h"
#include "engine/time.h"

namespace engine {

WindowApp::WindowApp(const AppOptions& options) : m_Session(options) {}

WindowApp::~WindowApp() {
    // The members still exist while this body runs, so the host is unregistered before it is
    // destroyed; a host that someone else made current is left alone.
    if (m_Host != nullptr && zorvek::DesktopHost::Current() == m_Host.get())
        zorvek::DesktopHost::SetCurrent(nullptr);
    if (m_OwnsAudio) SetAudio(nullptr);
    Screen::Reset();
}

bool WindowApp::Start() {
    if (!m_Session.Start()) return false;
    const AppOptions& options = m_Session.Context().mOptions;
    std::string error;
    m_Window = Window::Open({options.mWindowWidth, options.mWindowHeight, "Zorvek"}, error);
    if (m_Window == nullptr) {
        Log::Error("Can not open the window: {0}", error);
        return false;
    }
    const std::string font = FontLocator::Find(options.mFontPath);
    m_Renderer = std::make_unique<SceneRenderer>(m_Window->GetRenderer(), font);
    if (font.empty()) {
        Log::Warning(
            "No font with Chinese glyphs found (install fonts-wqy-microhei or give --font PATH); "
            "labels are not drawn.");
    } else if (!m_Renderer->GetTextRenderer().FontOpens() && !options.mFontPath.empty()) {
        return false;
    }
    if (auto audio = SdlAudioDevice::Open(error)) {
        SetAudio(std::move(audio));
        m_OwnsAudio = true;
    } else {
        Log::Warning("No sound output ({0}); the game runs silent.", error);
    }
    m_Pointer = std::make_unique<PointerInput>(m_Session.Input());
    m_Keys = std::make_unique<KeyInput>(m_Session.Navigation());
    m_Host = std::make_unique<SdlDesktopHost>();
    zorvek::DesktopHost::SetCurrent(m_Host.get());
    // The command only queues the path, because the picture can be read back only once Render has
    // drawn it.
    m_Session.Script().SetHandler("screenshot", [this](const ScriptCommand& command) {
        if (command.mArgs.empty()) {
            Log::Error("Script line {0}: screenshot needs a file name.", command.mLine);
            return;
        }
        m_Screenshots.push_back(command.mArgs);
    });
    FrameLoop& loop = m_Session.Loop();
    // Registered last, since the callbacks reach through this to the window, pointer, keys, host
    // and renderer created above.
    m_Poll = loop.Register(FramePhase::PollInput, [this] { PollEvents(); });
    m_Dispatch = loop.Register(FramePhase::DispatchInput, [this] { m_Pointer->Dispatch(); });
    m_Render = loop.Register(FramePhase::Render, [this] { Render(); });
    const Vector2Int points = m_Window->GetPointSize();
    const Vector2Int pixels = m_Window->GetOutputSize();
    Log::Info("Window {0}x{1} ({2}x{3} pixels), font '{4}'.", points.x, points.y, pixels.x, pixels.y, font);
    return true;
}

void WindowApp::PollEvents() {
    // Taken once per poll, so a resize received inside the loop affects pointer mapping from the
    // next poll on.
    const Viewport viewport = m_Window->MakeViewport(AppSession::kCanvasSize);
    const Vector2Int points = m_Window->GetPointSize();
    SDL_Event event;
    while (SDL_PollEvent(&event) != 0) {
        if (event.type == SDL_QUIT ||
            (event.type == SDL_WINDOWEVENT && event.window.event == SDL_WINDOWEVENT_CLOSE)) {
            m_Session.Loop().RequestQuit();
            continue;
        }
        if (m_Host->HandleEvent(event)) continue;
        // While the player types into a dialog of the native stand-in, the keys are the dialog's.
        m_Keys->SetMuted(m_Host->IsTextInputOn());
        if (m_Keys->Queue(event)) continue;
        m_Pointer->Queue(event, viewport, points);
    }
}

void WindowApp::Render() {
    const Viewport viewport = m_Window->MakeViewport(AppSession::kCanvasSize);
    KeepScreenCurrent(viewport);
    m_Window->Clear();
    const Vector2Int points = m_Window->GetPointSize();
    // Turns the shake's points into pixels: 1080 pixels across 540 points give 2, so an offset of
    // 12 points moves the picture by 24 pixels. A window without width uses 1.
    const float pixelsPerPoint =
        points.x > 0 ? static_cast<float>(m_Window->GetOutputSize().x) / static_cast<float>(points.x) : 1.0f;
    const int shake =
        static_cast<int>(std::lround(m_Host->ShakeOffset(Time::UnscaledDeltaTime()) * pixelsPerPoint));
    // Only the drawing is shifted; the screen metrics and the screenshot area keep the resting
    // viewport, so a shake does not move them.
    m_Renderer->Draw(m_Session.Scene(), viewport.Moved(shake, 0));
    UploadDecodedPictures();
    // Has to come before Present, after which SDL no longer guarantees the back buffer's contents.
    for (const std::string& path : m_Screenshots) m_Window->SaveScreenshot(viewport.OutputRect(), path);
    m_Screenshots.clear();
    m_Window->Present();
}

void WindowApp::UploadDecodedPictures() {
    const AssetLoader* assets = m_Session.Context().mAssets;
    // The decode count serves as a change marker: while it stands still, the walk over all
    // textures is skipped.
    if (assets == nullptr || assets->GetDecodeCount() == m_UploadedDecodes) return;
    m_UploadedDecodes = assets->GetDecodeCount();
    TextureCache& textures = m_Renderer->GetTextureCache();
    // Get returns early for copies that already exist, but also stamps them as used in the current
    // frame, which counts in the eviction order.
    assets->VisitTextures(
        [&textures](const std::shared_ptr<const ImageTexture>& texture) { textures.Get(texture); });
}

void WindowApp::KeepScreenCurrent(const Viewport& viewport) const {
    const Vector2Int pixels = m_Window->GetOutputSize();
    const Viewport::PixelRect canvas = viewport.OutputRect();
    // Flips the top-left origin to a bottom-left one: with 401 pixels of height and a 300-pixel
    // canvas at y 50, the bottom bar is 401 - 50 - 300 = 51.
    const Vector2 bottomLeft{static_cast<float>(canvas.x),
                             static_cast<float>(pixels.y - canvas.y - canvas.height)};
    Screen::Set({static_cast<float>(pixels.x), static_cast<float>(pixels.y)}, bottomLeft, viewport.Scale());
}

int WindowApp::Run(const AppSetup& setup) {
    return m_Session.Run(setup);
}

int RunWindow(const AppOptions& options, const AppSetup& setup) {
    WindowApp app(options);
    if (!app.Start()) return 1;
    return app.Run(setup);
}

}  // namespace engine
