/*
 * Checks how key names from scripts become navigation keys and in which frame the game receives
 * them. The first test maps names directly; the second runs a whole headless app for three frames
 * with a script file and takes the queued keys in the input phase of each frame.
 */
#include "engine/navigation_input.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "backends/headless/headless_app.h"
#include "engine/log.h"
#include "support/temp_dir.h"

namespace {

using engine::NavigationInput;
using Key = engine::NavigationKey;

TEST(NavigationInput, KeysByTheirScriptNames) {
    // Matching is exact: "Enter" with a capital and the empty name give no key.
    const std::pair<const char*, std::optional<Key>> names[] = {
        {"up", Key::Up},         {"down", Key::Down},     {"left", Key::Left}, {"right", Key::Right},
        {"enter", Key::Submit},  {"escape", Key::Cancel}, {"tab", Key::Next},  {"shift+tab", Key::Previous},
        {"space", std::nullopt}, {"Enter", std::nullopt}, {"", std::nullopt},
    };
    for (const auto& [name, key] : names) EXPECT_EQ(NavigationInput::FromName(name), key) << name;
}

// `key NAME` lines push their keys, which the game takes in the frame the script ran them.
TEST(NavigationInput, TheKeyScriptCommandQueuesTheKeyForItsFrame) {
    zorvek::test::TempDir dir;
    const std::string script =
        dir.Write("script.txt", "key tab\nkey shift+tab\nkey jump\nwait 1\nkey enter\n").string();
    // The paths stay in named strings because argv holds only their c_str pointers.
    const std::string data = dir.File("data");
    std::vector<std::string> warnings;
    const engine::LogHandler previous =
        engine::Log::SetHandler([&warnings](engine::LogLevel level, std::string_view text) {
            if (level == engine::LogLevel::Warning) warnings.emplace_back(text);
        });
    std::vector<std::vector<Key>> frames;
    // Declared outside the setup callback, so the connection is still held after setup returns.
    engine::FrameLoop::Connection taker;
    const char* argv[] = {"zorvek",   "--headless",   "--unpaced",  "--frames",  "3",
                          "--script", script.c_str(), "--data-dir", data.c_str()};
    const engine::AppSetup setup = [&](engine::AppContext& context) {
        taker = context.mLoop.Register(engine::FramePhase::DispatchInput,
                                       [&frames, &context] { frames.push_back(context.mNavigation.Take()); });
    };
    EXPECT_EQ(engine::RunApp(static_cast<int>(std::size(argv)), argv, nullptr, setup), 0);
    engine::Log::SetHandler(previous);
    // Both tab lines run in frame 1, `wait 1` moves enter to frame 2, and frame 3 finds the queue
    // already emptied by Take.
    EXPECT_EQ(frames, (std::vector<std::vector<Key>>{{Key::Next, Key::Previous}, {Key::Submit}, {}}));
    EXPECT_EQ(warnings, std::vector<std::string>{"Script line 3: no key 'jump'."});
}

}  // namespace
