// How the desktop stand-in of the native service answers: from the command line and the kind of run.
#pragma once

#include "engine/app_options.h"

namespace zorvek {

struct DesktopServiceSettings {
    using Answer = engine::AppOptions::NativeAnswer;

    // Rewarded videos and interstitials: Watch leaves them to whoever presses their close button.
    Answer ads = Answer::Success;
    // Length of a watched rewarded video, in game seconds.
    float videoSeconds = static_cast<float>(engine::AppOptions::kMaxAdSeconds);
    Answer login = Answer::Success;
    Answer pay = Answer::Success;
    // A person may be there: the first login asks for a nickname.
    bool window = false;

    // Watch in a window and Success headless unless --ads says otherwise.
    static DesktopServiceSettings FromOptions(const engine::AppOptions& options) {
        DesktopServiceSettings settings;
        settings.window = !options.mHeadless;
        settings.ads = options.mAds.value_or(options.mHeadless ? Answer::Success : Answer::Watch);
        settings.videoSeconds = static_cast<float>(options.mAdSeconds);
        settings.login = options.mLogin;
        settings.pay = options.mPay;
        return settings;
    }
};

}  // namespace zorvek
