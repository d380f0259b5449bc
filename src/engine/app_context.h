// What a run hands the game's set-up: its loop, script, options, scene and inputs, whatever draws it.
#pragma once

#include <functional>

#include "engine/app_options.h"
#include "engine/frame_loop.h"
#include "engine/input_module.h"
#include "engine/navigation_input.h"
#include "engine/node.h"
#include "engine/script_runner.h"

namespace engine {

class AssetLoader;

// What the game's set-up gets to hook itself into the run.
struct AppContext {
    FrameLoop& mLoop;
    ScriptRunner& mScript;
    const AppOptions& mOptions;
    // The scene node: its children are the scene's root objects (what a window draws). Its
    // rectangle is the run's reference canvas, from (0, 0) to its size.
    Node& mScene;
    // Pointer dispatch over the scene; the window feeds it, scripts may too.
    InputModule& mInput;
    // Navigation keys; the window feeds them from its keyboard and gamepads, scripts with `key`.
    NavigationInput& mNavigation;
    // Set by the game: runs once after the last frame, while the scene, the store and the trace
    // are still open, so the game can save and release what it holds.
    std::function<void()> mOnQuit;
    // Set by the game: the run's exit status (0 unless the game stopped on an error).
    int mExitCode = 0;
    // Set by the game while its assets are loaded: a window uploads the pictures decoded there
    // at the end of the frame that decoded them, not in the frame that first draws them.
    const AssetLoader* mAssets = nullptr;
};

// Installs the game into a run (registers its phase callbacks and script commands).
using AppSetup = std::function<void(AppContext&)>;

}  // namespace engine
