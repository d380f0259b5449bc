// The composition root: builds the game's modules and start scene, and runs them in the frame loop.
#pragma once

#include <memory>
#include <string>

#include "engine/asset_loader.h"
#include "engine/frame_loop.h"
#include "framework/framework_registry.h"
#include "startup/game_frame_phases.h"

namespace engine {
struct AppContext;
struct AppOptions;
class InputModule;
class NavigationInput;
class Node;
}  // namespace engine

namespace zorvek {

class ConfigComponent;
class DesktopNativeService;
class EmbeddedServer;
class KeyNavigation;

// Construction builds everything (asset search roots from --assets, the framework modules and
// their groups, the configuration with its command-line overrides, the start scene under the run's
// scene, the game entry, the six procedures, the platform bridge with the desktop stand-in of the
// native service except on Android); Start connects the frame phases and enters
// ProcedureLaunch; Quit is the application's end.
class GameApp {
  public:
    static constexpr const char* kStartSceneAsset = "Assets/GameMain/GMResources/Scenes/Start.json";
    // Exit status of a run stopped because a data table could not be loaded.
    static constexpr int kDataTableFailureExitCode = 3;

    // `loop`, `scene` and `options` must outlive the game.
    GameApp(engine::FrameLoop& loop, engine::Node& scene, const engine::AppOptions& options);
    // Quits if that has not happened.
    ~GameApp();
    GameApp(const GameApp&) = delete;
    GameApp& operator=(const GameApp&) = delete;

    // False, with an error logged, when the procedures can not start.
    bool Start();
    // Stores the quit time, shuts the modules down and clears the game entry; once only.
    void Quit();
    // The run's navigation keys reach the game from the next frame on, until Quit; the pointer's
    // use hides what they show. Both must outlive the game.
    void ConnectKeys(engine::NavigationInput& keys, const engine::InputModule& pointer);

    // 0, or kDataTableFailureExitCode after a data table failed in a run without a window.
    int ExitCode() const { return m_ExitCode; }
    framework::FrameworkRegistry& Registry() { return m_Registry; }
    engine::AssetLoader& Assets() { return m_Assets; }
    // The start scene's root (null when it could not be loaded).
    engine::Node* StartScene() const { return m_StartScene; }
    // The desktop stand-in of the native service the platform bridge talks to; null on Android,
    // and once the game has quit.
    DesktopNativeService* NativeService() const { return m_NativeService; }

    // The run's set-up (engine::AppSetup): builds and starts the game, quits it after the last frame.
    static void Install(engine::AppContext& context);

  private:
    void AddModules(const engine::AppOptions& options);
    // The platform bridge, talking to the desktop stand-in except on Android.
    void AddPlatform(const engine::AppOptions& options);
    void LoadStartScene();
    void AddGroups();
    void AddProcedures();
    // Every form's notch check goes to the platform bridge.
    void ConnectPlatform();
    void OnDataTableFailure(const std::string& dataTableName, const std::string& message);

    engine::FrameLoop& m_Loop;
    engine::Node& m_Scene;
    bool m_Headless = false;
    engine::AssetLoader m_Assets;
    framework::FrameworkRegistry m_Registry;
    engine::Node* m_StartScene = nullptr;
    DesktopNativeService* m_NativeService = nullptr;
    GameFramePhases m_FramePhases;
    // The reference server run in-process when no --server address is given.
    std::unique_ptr<EmbeddedServer> m_EmbeddedServer;
    std::unique_ptr<KeyNavigation> m_Keys;
    int m_ExitCode = 0;
    bool m_Started = false;
    bool m_Quit = false;
};

}  // namespace zorvek
