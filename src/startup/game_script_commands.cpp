/*
 * Carries out automation script commands as calls into the running game. Register hands the runner
 * its handlers; Tap and Click then turn a script line into board or pointer input, and Focus
 * passes a focus change to the native service. In these three, bad arguments or a missing target
 * log a warning with the script line and change nothing.
 */
#include "startup/game_script_commands.h"

#include <charconv>
#include <cstddef>
#include <string>
#include <vector>

#include "engine/input_module.h"
#include "engine/log.h"
#include "engine/math_types.h"
#include "engine/node.h"
#include "engine/script_command.h"
#include "engine/script_runner.h"
#include "platform/desktop_native_service.h"
#include "platform/platform_component.h"
#include "puzzle/battle_layer.h"

namespace zorvek {

void GameScriptCommands::Register(engine::ScriptRunner& script, engine::Node& scene,
                                  engine::InputModule& input) {
    script.SetHandler("native", &PlatformComponent::RunScriptCommand);
    script.SetHandler("tap", [&input](const engine::ScriptCommand& command) { Tap(command, input); });
    script.SetHandler(
        "click", [&scene, &input](const engine::ScriptCommand& command) { Click(command, scene, input); });
}

void GameScriptCommands::Tap(const engine::ScriptCommand& command, engine::InputModule& input) {
    const std::vector<std::string> parts = command.Split(2);
    int cell[2] = {0, 0};
    for (std::size_t i = 0; i < 2; ++i) {
        // A missing part reads as empty text, so 'tap 3' ends in the warning below instead of an
        // index past the end.
        const std::string& text = i < parts.size() ? parts[i] : std::string();
        const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), cell[i]);
        // The number has to fill the whole part: '3x' stops at the x and is refused, as is a value
        // too large for int.
        if (text.empty() || error != std::errc() || end != text.data() + text.size()) {
            engine::Log::Warning("Script line {0}: 'tap' needs two cell numbers.", command.mLine);
            return;
        }
    }
    BattleLayer::TapCell(cell[0], cell[1], input);
}

void GameScriptCommands::Click(const engine::ScriptCommand& command, engine::Node& scene,
                               engine::InputModule& input) {
    const engine::Node* node = scene.Find(command.mArgs);
    if (node == nullptr || !node->IsActiveInHierarchy()) {
        engine::Log::Warning("Script line {0}: no active node '{1}' to click.", command.mLine, command.mArgs);
        return;
    }
    const std::vector<engine::Vector3> corners = node->GetWorldCorners();
    // Corners 0 and 2 lie diagonally opposite, so their average is the middle: (100, 200) and
    // (300, 260) give (200, 230).
    const engine::Vector2 centre{(corners[0].x + corners[2].x) / 2.0f, (corners[0].y + corners[2].y) / 2.0f};
    input.PointerDown(centre);
    input.PointerUp(centre);
}

// The word is checked before the service, so a misspelt one gets its own warning even when
// `service` is null.
void GameScriptCommands::Focus(const engine::ScriptCommand& command, DesktopNativeService* service) {
    if (command.mArgs != "lost" && command.mArgs != "gained") {
        engine::Log::Warning("Script line {0}: 'focus' needs 'lost' or 'gained'.", command.mLine);
        return;
    }
    if (service == nullptr) {
        engine::Log::Warning("Script line {0}: 'focus' needs the desktop native service.", command.mLine);
        return;
    }
    service->OnFocusChanged(command.mArgs == "gained");
}

}  // namespace zorvek
