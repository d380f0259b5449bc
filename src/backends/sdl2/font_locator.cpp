/*
 * Settles on a font path by strict precedence: a non-empty override wins unprobed, otherwise the
 * candidates are tested in list order through a callback, and the one-argument form supplies the
 * built-in list and a file system test.
 */
#include "backends/sdl2/font_locator.h"

#include <array>
#include <filesystem>

namespace engine {

std::span<const char* const> FontLocator::SystemCandidates() {
    // Static storage keeps the returned span valid after the call.
    static constexpr std::array<const char*, 5> kFonts = {
        "/usr/share/fonts/truetype/wqy/wqy-microhei.ttc",             // fonts-wqy-microhei
        "/usr/share/fonts/opentype/noto/NotoSansCJK-Regular.ttc",     // fonts-noto-cjk
        "/usr/share/fonts/truetype/wqy/wqy-zenhei.ttc",               // fonts-wqy-zenhei
        "/usr/share/fonts/opentype/noto/NotoSerifCJK-Regular.ttc",    // fonts-noto-cjk
        "/usr/share/fonts/truetype/droid/DroidSansFallbackFull.ttf",  // fonts-droid-fallback
    };
    return kFonts;
}

std::string FontLocator::Find(const std::string& overridePath, std::span<const char* const> candidates,
                              const Exists& exists) {
    if (!overridePath.empty()) return overridePath;
    for (const char* candidate : candidates) {
        if (exists(candidate)) return candidate;
    }
    return {};
}

std::string FontLocator::Find(const std::string& overridePath) {
    return Find(overridePath, SystemCandidates(), [](const std::string& path) {
        // With an error code the test yields false instead of throwing, so a path that can not be
        // examined is passed over.
        std::error_code ignored;
        return std::filesystem::is_regular_file(path, ignored);
    });
}

}  // namespace engine
