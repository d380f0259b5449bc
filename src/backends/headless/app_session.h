// One run of the game, whatever draws it: trace, seed, data directory, clocks, frame loop and
// script. The headless run uses it as it is; a window backend adds its input and drawing.
#pragma once

#include <functional>

#include "backends/headless/app_options.h"
#include "engine/frame_loop.h"
#include "engine/script_runner.h"

namespace engine {

// What the game's set-up gets to hook itself into the run.
struct AppContext {
    FrameLoop& mLoop;
    ScriptRunner& mScript;
    const AppOptions& mOptions;
};

// Installs the game into a run (registers its phase callbacks and script commands).
using AppSetup = std::function<void(AppContext&)>;

class AppSession {
  public:
    explicit AppSession(const AppOptions& options);
    // Closes the trace and the shared key-value store.
    ~AppSession();
    AppSession(const AppSession&) = delete;
    AppSession& operator=(const AppSession&) = delete;

    // Opens the trace, seeds engine::Random, chooses the data directory, takes the start
    // time and loads the script. False (error logged) when a file can not be opened.
    bool Start();
    // Runs `setup`, then frames until --frames are done or `quit`; the exit code.
    int Run(const AppSetup& setup);

    FrameLoop& Loop() { return mLoop; }
    ScriptRunner& Script() { return mScript; }
    AppContext& Context() { return mContext; }

  private:
    AppOptions mOptions;
    FrameLoop mLoop;
    ScriptRunner mScript;
    FrameLoop::Connection mScriptUpdate;
    AppContext mContext;
    bool mOwnsTrace = false;
};

}  // namespace engine
