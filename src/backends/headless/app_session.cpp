/*
 * Sets up and runs one game session. Start must succeed before Run: it prepares the trace, seed,
 * data directory and script, and hooks the script into the frame loop. Run hands the context to
 * the game's setup, loops over frames and returns the exit code left in that context. Script
 * commands act through the loop and the navigation input.
 */
#include "backends/headless/app_session.h"

#include <optional>
#include <random>

#include "engine/data_dir.h"
#include "engine/device.h"
#include "engine/kv_store.h"
#include "engine/log.h"
#include "engine/random.h"
#include "engine/script_command.h"
#include "engine/trace.h"

namespace engine {

namespace {

std::unique_ptr<Node> MakeScene() {
    auto scene = std::make_unique<Node>("Scene");
    scene->SetPivot({0.0f, 0.0f});
    scene->SetSizeDelta(AppSession::kCanvasSize);
    return scene;
}

}  // namespace

// Members are built in declaration order: the scene must exist before mInput, and mContext comes
// after the parts it is given.
AppSession::AppSession(const AppOptions& options)
    : mOptions(options),
      mLoop(options.mUnpaced ? FramePacing::Unpaced : FramePacing::Paced),
      mScene(MakeScene()),
      mInput(*mScene),
      mContext{mLoop, mScript, mOptions, *mScene, mInput, mNavigation, {}, 0} {}

AppSession::~AppSession() {
    KvStore::SetShared(nullptr);
    // Only a trace this session opened itself is closed.
    if (mOwnsTrace) {
        Trace::Close();
    }
}

bool AppSession::Start() {
    if (!mOptions.mTracePath.empty()) {
        if (!Trace::Open(mOptions.mTracePath)) {
            Log::Error("Can not open the trace file '{0}'.", mOptions.mTracePath);
            return false;
        }
        mOwnsTrace = true;
    }
    // Without a given seed, two 32-bit draws form the high and low halves. The seed is logged
    // below, so a run can be started again with the same one.
    const std::uint64_t seed =
        mOptions.mSeed ? *mOptions.mSeed
                       : (static_cast<std::uint64_t>(std::random_device{}()) << 32) | std::random_device{}();
    Random::Seed(seed);
    DataDir::Set(mOptions.mDataDir);
    Device::CaptureStartTime();
    // With no script path nothing is loaded, yet the handlers below are still set.
    if (!mOptions.mScriptPath.empty() && !mScript.LoadFile(mOptions.mScriptPath)) {
        return false;
    }
    mScript.SetQuitHandler([this] { mLoop.RequestQuit(); });
    mScript.SetHandler("key", [this](const ScriptCommand& command) {
        const std::optional<NavigationKey> key = NavigationInput::FromName(command.mArgs);
        if (!key) {
            // An unknown key name is only warned about; the command is dropped.
            Log::Warning("Script line {0}: no key '{1}'.", command.mLine, command.mArgs);
            return;
        }
        mNavigation.Push(*key);
    });
    // The connection is kept in a member, beside the loop and script it joins.
    mScriptUpdate = mLoop.Register(FramePhase::PollInput, [this] { mScript.Update(); });
    Log::Info("Zorvek starting: {0}, {1}, seed {2}, data in '{3}'.",
              mOptions.mHeadless ? "headless" : "window", mOptions.mUnpaced ? "unpaced" : "paced", seed,
              DataDir::Path().string());
    return true;
}

int AppSession::Run(const AppSetup& setup) {
    if (setup) {
        setup(mContext);
    }
    const std::uint64_t frames = mLoop.Run(mOptions.mFrames);
    if (mContext.mOnQuit) {
        // Moved to a local first, so the callable outlives its own call even if it replaces
        // mOnQuit.
        const auto onQuit = std::move(mContext.mOnQuit);
        onQuit();
    }
    Log::Info("Zorvek stopped after {0} frames.", frames);
    // Read last, so mOnQuit can still change the exit code.
    return mContext.mExitCode;
}

}  // namespace engine
