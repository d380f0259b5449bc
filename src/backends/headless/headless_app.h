// Entry points of the game executable: the headless run, and the choice between it and a
// window backend. A window backend provides an AppRunner of the same shape built on
// AppSession (e.g. engine::RunWindow in backends/sdl2/window_app.h).
#pragma once

#include "engine/app_options.h"
#include "backends/headless/app_session.h"

namespace engine {

using AppRunner = int (*)(const AppOptions& options, const AppSetup& setup);

// The game loop without window or audio; the exit code (1 when a file can not be opened).
int RunHeadless(const AppOptions& options, const AppSetup& setup);

// Parses the command line (bad usage: usage on stderr, exit code 2) and runs the window
// backend, or the headless run with --headless or when there is no window backend.
int RunApp(int argc, const char* const argv[], AppRunner window, const AppSetup& setup);

}  // namespace engine
