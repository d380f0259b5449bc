// Test-wide set-up for the tests that need a display: the window system's libraries are opened
// once and kept loaded, so that what they never free at exit is reported under their names and
// can be told apart from the program's own leaks.
#include <dlfcn.h>
#include <gtest/gtest.h>
#include <link.h>

#include <cstdlib>
#include <string>

#include "backends/sdl2/window.h"

extern "C" const char* __lsan_default_suppressions() {
    return "leak:libdbus-1.so\n"
           "leak:libSDL2-2.0.so\n"
           "leak:libX11.so\n"
           "leak:libGLX_mesa.so\n"
           "leak:swrast_dri.so\n"
           "leak:libLLVM\n";
}

namespace {

class DisplayEnvironment : public ::testing::Environment {
  public:
    void SetUp() override {
        if (std::getenv("DISPLAY") == nullptr) return;
        std::string error;
        auto window = engine::Window::Open({64, 64, "Zorvek test libraries"}, error);
        if (window == nullptr) return;
        // Every shared object loaded by now stays loaded to the end of the process.
        dl_iterate_phdr(
            [](dl_phdr_info* info, std::size_t, void*) {
                if (info->dlpi_name != nullptr && info->dlpi_name[0] != '\0')
                    dlopen(info->dlpi_name, RTLD_LAZY | RTLD_NOLOAD | RTLD_NODELETE);
                return 0;
            },
            nullptr);
    }
};

[[maybe_unused]] const auto* const kEnvironment = ::testing::AddGlobalTestEnvironment(new DisplayEnvironment);

}  // namespace
