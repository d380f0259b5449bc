// The command line of the game executable, shared by the headless and the window backends.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace engine {

struct AppOptions {
    // How the desktop stand-in of the phone's native layer answers (--ads, --login, --pay).
    enum class NativeAnswer : std::uint8_t { Watch, Success, Cancel, Fail, LoadFail, Error };
    // The longest rewarded video of the window, and the default (--ad-seconds).
    static constexpr int kMaxAdSeconds = 15;

    // Run without a window even when one is available.
    bool mHeadless = false;
    // Frames to run before exiting with 0; 0 runs until `quit` (or the window closes).
    std::uint64_t mFrames = 0;
    std::string mScriptPath;
    std::string mTracePath;
    // Seed of engine::Random; a random one when absent.
    std::optional<std::uint64_t> mSeed;
    // Empty: the default data directory.
    std::string mDataDir;
    // Game server base address; empty: the configured one.
    std::string mServerUrl;
    // Folder that "Assets/" paths stand for (--assets); empty: the source and build asset folders.
    std::string mAssetsDir;
    // Data-table load type 0..3 (--load-type) and data version (--data-version); absent: the
    // configured ones.
    std::optional<int> mLoadType;
    std::optional<int> mDataVersion;
    // Step the clocks by exactly 1/60 s per frame, as fast as possible.
    bool mUnpaced = false;
    // Window size in screen points (--window WxH).
    int mWindowWidth = 540;
    int mWindowHeight = 960;
    // Font file for labels (--font); empty: the first CJK font found on the system.
    std::string mFontPath;
    // Rewarded videos and interstitials; absent: Watch in a window (a person closes them),
    // Success headless.
    std::optional<NativeAnswer> mAds;
    // Seconds a watched rewarded video runs, 1 to kMaxAdSeconds.
    int mAdSeconds = kMaxAdSeconds;
    // WeChat login: Success or Fail.
    NativeAnswer mLogin = NativeAnswer::Success;
    // Payment: Success, Cancel or Fail.
    NativeAnswer mPay = NativeAnswer::Success;
    // --help was given.
    bool mHelp = false;

    // Parses argv[1..argc). False with `error` set for an unknown flag, a missing value or a
    // bad number.
    static bool Parse(int argc, const char* const argv[], AppOptions& out, std::string& error);
    static const char* Usage();
};

}  // namespace engine
