/*
 * Turns the command line into a run and its exit code, through a window backend or a headless
 * session.
 */
#include "backends/headless/headless_app.h"

#include <cstdio>

namespace engine {

int RunHeadless(const AppOptions& options, const AppSetup& setup) {
    AppSession session(options);
    if (!session.Start()) {
        return 1;
    }
    return session.Run(setup);
}

int RunApp(int argc, const char* const argv[], AppRunner window, const AppSetup& setup) {
    AppOptions options;
    std::string error;
    if (!AppOptions::Parse(argc, argv, options, error)) {
        std::fprintf(stderr, "zorvek: %s\n%s", error.c_str(), AppOptions::Usage());
        return 2;
    }
    if (options.mHelp) {
        std::fputs(AppOptions::Usage(), stdout);
        return 0;
    }
    // The flag is set here too, so that a run without a window backend also counts as headless in
    // its options and log.
    if (options.mHeadless || window == nullptr) {
        options.mHeadless = true;
        return RunHeadless(options, setup);
    }
    return window(options, setup);
}

}  // namespace engine
