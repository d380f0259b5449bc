// The game executable: a window when a window backend is built in, headless otherwise.
#include "backends/headless/headless_app.h"
#include "startup/game_app.h"

#if defined(ZORVEK_HAS_WINDOW) && __has_include("backends/sdl2/window_app.h")
#include "backends/sdl2/window_app.h"
constexpr engine::AppRunner kWindow = &engine::RunWindow;
#else
constexpr engine::AppRunner kWindow = nullptr;
#endif

int main(int argc, char** argv) {
    return engine::RunApp(argc, argv, kWindow, &zorvek::GameApp::Install);
}
