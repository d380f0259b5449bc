// One run of the game, whatever draws it: trace, seed, data directory, clocks, frame loop and
// script. The headless run uses it as it is; a window backend adds its input and drawing.
#pragma once

#include <memory>

#include "engine/app_context.h"
#include "engine/app_options.h"
#include "engine/frame_loop.h"
#include "engine/input_module.h"
#include "engine/math_types.h"
#include "engine/navigation_input.h"
#include "engine/node.h"
#include "engine/script_runner.h"

namespace engine {

class AppSession {
  public:
    // Layout units of the reference canvas every screen is fitted to.
    static constexpr Vector2 kCanvasSize{1080.0f, 1920.0f};

    explicit AppSession(const AppOptions& options);
    // Closes the trace and the shared key-value store.
    ~AppSession();
    AppSession(const AppSession&) = delete;
    AppSession& operator=(const AppSession&) = delete;

    // Opens the trace, seeds engine::Random, chooses the data directory, takes the start
    // time, loads the script and adds its command `key NAME` (a navigation key). False (error
    // logged) when a file can not be opened.
    bool Start();
    // Runs `setup`, then frames until --frames are done or `quit`, then the game's mOnQuit; the
    // exit code the game set.
    int Run(const AppSetup& setup);

    FrameLoop& Loop() { return mLoop; }
    ScriptRunner& Script() { return mScript; }
    AppContext& Context() { return mContext; }
    Node& Scene() { return *mScene; }
    InputModule& Input() { return mInput; }
    NavigationInput& Navigation() { return mNavigation; }

  private:
    AppOptions mOptions;
    FrameLoop mLoop;
    ScriptRunner mScript;
    std::unique_ptr<Node> mScene;
    InputModule mInput;
    NavigationInput mNavigation;
    FrameLoop::Connection mScriptUpdate;
    AppContext mContext;
    bool mOwnsTrace = false;
};

}  // namespace engine
