// The automation script commands the game adds to a run: `native`, `tap`, `click` and `focus`.
#pragma once

namespace engine {
class InputModule;
class Node;
class ScriptRunner;
struct ScriptCommand;
}  // namespace engine

namespace zorvek {

class DesktopNativeService;

class GameScriptCommands {
  public:
    // Adds the game's commands to `script`; `scene` and `input` must outlive it.
    static void Register(engine::ScriptRunner& script, engine::Node& scene, engine::InputModule& input);

    // `tap X Y`: the block in board cell (x from the left, y from the bottom) of the battle screen.
    static void Tap(const engine::ScriptCommand& command, engine::InputModule& input);
    // `click PATH`: a pointer press and release at the centre of the node at PATH below the scene.
    static void Click(const engine::ScriptCommand& command, engine::Node& scene, engine::InputModule& input);
    // `focus lost|gained`: what the window tells the desktop stand-in of the native service when it
    // loses or regains the focus.
    static void Focus(const engine::ScriptCommand& command, DesktopNativeService* service);
};

}  // namespace zorvek
