/*
 * Wires the game together and takes it apart again. Construction registers the modules,
 * instantiates the start scene, publishes both through GameEntry and then adds groups and
 * procedures, so the later steps rely on the earlier ones. Start hooks the registry into the frame
 * loop and enters the first procedure; Quit undoes this in a fixed order, once. Install ties that
 * life to the run's context, whose quit callback holds an owning pointer to the game.
 */
#include "startup/game_app.h"

#include <cstdio>
#include <memory>
#include <utility>

#include "engine/app_context.h"
#include "engine/components/canvas_scaler.h"
#include "engine/data_dir.h"
#include "engine/log.h"
#include "engine/node.h"
#include "engine/script_command.h"
#include "engine/script_runner.h"
#include "engine/template.h"
#include "engine/template_registry.h"
#include "engine/tween_manager.h"
#include "framework/base/base_component.h"
#include "framework/data_node/data_node_component.h"
#include "framework/data_table/data_table_component.h"
#include "framework/debugger/debugger_component.h"
#include "framework/download/download_component.h"
#include "framework/entity/entity_component.h"
#include "framework/event/event_component.h"
#include "framework/fsm/fsm_component.h"
#include "framework/localization/localization_component.h"
#include "framework/network/network_component.h"
#include "framework/object_pool/object_pool_component.h"
#include "framework/procedure/procedure_component.h"
#include "framework/resource/resource_component.h"
#include "framework/scene/scene_component.h"
#include "framework/setting/setting_component.h"
#include "framework/sound/sound_component.h"
#include "framework/ui/ui_component.h"
#include "framework/web_request/web_request_component.h"
#include "platform/desktop_native_service.h"
#include "platform/desktop_service_settings.h"
#include "platform/platform_component.h"
#include "platform/statistics_manager.h"
#include "puzzle/battle_layer.h"
#include "rewards/rewards_registration.h"
#include "startup/config_component.h"
#include "startup/data_table_error_screen.h"
#include "startup/embedded_server.h"
#include "startup/game_entry.h"
#include "startup/game_script_commands.h"
#include "startup/key_navigation.h"
#include "startup/loading_layer.h"
#include "startup/procedure_change_scene.h"
#include "startup/procedure_check_version.h"
#include "startup/procedure_launch.h"
#include "startup/procedure_main.h"
#include "startup/procedure_preload.h"
#include "startup/procedure_splash.h"
#include "ui/u_gui_form.h"
#include "ui/ui_registration.h"
#include "ui/ui_utils.h"
#include "util/timer_manager.h"

namespace zorvek {

namespace {

// An empty server address or an absent load type leaves its override unset, so the loaded
// configuration keeps its own value.
ConfigOverrides OverridesOf(const engine::AppOptions& options) {
    ConfigOverrides overrides;
    if (!options.mServerUrl.empty()) overrides.ServerUrl = options.mServerUrl;
    if (options.mLoadType) overrides.LoadType = static_cast<GMLoadType>(*options.mLoadType);
    overrides.DataVersion = options.mDataVersion;
    return overrides;
}

}  // namespace

GameApp::GameApp(engine::FrameLoop& loop, engine::Node& scene, const engine::AppOptions& options)
    : m_Loop(loop), m_Scene(scene), m_Headless(options.mHeadless) {
    // Must come before AddModules and LoadStartScene, which already read assets through this
    // loader.
    if (!options.mAssetsDir.empty()) m_Assets.SetSearchRoots({options.mAssetsDir});
    AddModules(options);
    LoadStartScene();
    // AddGroups and AddProcedures fetch their modules from GameEntry, so this has to run first.
    // Without a start scene the run's own scene stands in, and the modules are still published.
    GameEntry::Start(m_Registry, m_StartScene != nullptr ? *m_StartScene : m_Scene);
    AddGroups();
    AddProcedures();
    ConnectPlatform();
    // The null test comes first, so a failed start scene is never dereferenced; a missing loading
    // screen is logged and construction goes on.
    if (m_StartScene == nullptr || LoadingLayer::AddTo(*m_StartScene) == nullptr) {
        engine::Log::Error("The start scene has no loading screen.");
    }
}

// After an explicit Quit this call returns at once.
GameApp::~GameApp() {
    Quit();
}

void GameApp::AddModules(const engine::AppOptions& options) {
    // Registration order is update order: the bus delivers first, then the procedures run, then
    // the modules that complete loads, forms, entities, sounds and web requests.
    m_Registry.Add<framework::BaseComponent>(&m_Loop);
    m_Registry.Add<framework::DataNodeComponent>();
    m_Registry.Add<framework::SettingComponent>();
    m_Registry.Add<framework::LocalizationComponent>();
    // The bus, and the resource module below, are passed by reference to later modules, so they
    // have to be registered before those.
    auto& events = *m_Registry.Add<framework::EventComponent>();
    m_Registry.Add<framework::FsmComponent>();
    m_Registry.Add<framework::ProcedureComponent>();
    auto& resource = *m_Registry.Add<framework::ResourceComponent>(m_Assets);
    m_Registry.Add<framework::DataTableComponent>(m_Assets, events);
    m_Registry.Add<framework::SceneComponent>(resource, events);
    m_Registry.Add<framework::UIComponent>(resource, events);
    m_Registry.Add<framework::EntityComponent>(resource, events);
    m_Registry.Add<framework::SoundComponent>(m_Assets);
    auto& webRequests = *m_Registry.Add<framework::WebRequestComponent>(events);
    m_Registry.Add<framework::DownloadComponent>(webRequests, events);
    m_Registry.Add<framework::DebuggerComponent>();
    m_Registry.Add<framework::NetworkComponent>();
    m_Registry.Add<framework::ObjectPoolComponent>();

    AddPlatform(options);
    auto& config = *m_Registry.Add<ConfigComponent>();
    config.Load(m_Assets);
    // Overrides go on after Load so that command-line values win over the loaded ones.
    config.ApplyOverrides(OverridesOf(options));
    // Comes last because a successful start writes its own address into config.ServerUrl,
    // replacing the loaded one; with an address on the command line no server is started.
    if (options.mServerUrl.empty()) m_EmbeddedServer = EmbeddedServer::Start(config);
}

void GameApp::AddPlatform(const engine::AppOptions& options) {
#ifdef __ANDROID__
    // The options go unused on Android; the cast keeps the compiler from warning about it.
    static_cast<void>(options);
    m_Registry.Add<PlatformComponent>();
#else
    auto service =
        std::make_unique<DesktopNativeService>(m_Scene, DesktopServiceSettings::FromOptions(options));
    // The plain pointer is taken before the move hands ownership to the platform component; it is
    // a borrowed view that Quit sets back to null.
    m_NativeService = service.get();
    m_Registry.Add<PlatformComponent>(std::move(service));
#endif
}

void GameApp::LoadStartScene() {
    engine::AssetResult result = m_Assets.LoadNow(kStartSceneAsset, engine::AssetType::Template);
    if (!result.IsOk()) {
        engine::Log::Error("Can not load the start scene: {0}", result.error);
        return;
    }
    // The asset is a variant, and std::get throws if it holds something other than a template; the
    // load above asked for that type.
    const auto& start = std::get<std::shared_ptr<const engine::Template>>(result.asset);
    // The instance is a child of the run's scene; m_StartScene only refers to it.
    m_StartScene = &start->Instantiate(m_Scene);
    m_StartScene->SetName(start->GetName());
}

void GameApp::AddGroups() {
    framework::UIComponent& ui = *GameEntry::UI();
    framework::EntityComponent& entity = *GameEntry::Entity();
    // Without a start scene there is no scaler, and the instance roots keep their defaults.
    if (engine::CanvasScaler* scaler = GameEntry::CanvasScaler()) {
        ui.SetInstanceRoot(scaler->GetNode());
        entity.SetInstanceRoot(scaler->GetNode());
    }
    // The game's group helper must be in place before the groups are made.
    UIRegistration::RegisterForms(ui);
    UIRegistration::SubscribeEvents(*GameEntry::Event());
    UIRegistration::RegisterTemplateTypes(engine::TemplateRegistry::Default());
    BattleLayer::RegisterClasses(ui, entity, engine::TemplateRegistry::Default());
    RewardsRegistration::RegisterClasses(ui, engine::TemplateRegistry::Default());
    // GameEntry passes atlas requests on to this function, but refuses them until Start has called
    // OnEnable.
    GameEntry::SetAtlasRequestHandler(&UIUtils::UpdataAtlas);
    ui.AddUIGroup("Main", 0);
    ui.AddUIGroup("Second", 1);
    ui.AddUIGroup("Third", 2);
    ui.AddUIGroup("Tips", 3);

    framework::SoundComponent& sound = *GameEntry::Sound();
    sound.AddSoundGroup("Music", 1);
    sound.AddSoundGroup("Sound", 4);
    sound.AddSoundGroup("UISound", 4);

    entity.AddEntityGroup("UI");
    entity.AddEntityGroup("Effect");
}

void GameApp::ConnectPlatform() {
    // Looked up at each call: the bridge is gone once the game has quit.
    UGuiForm::SetNotchQuery([] {
        PlatformComponent* platform = GameEntry::Platform();
        return platform != nullptr && platform->IsIphoneX();
    });
}

void GameApp::AddProcedures() {
    framework::ProcedureComponent& procedures = *GameEntry::Procedure();
    procedures.AddProcedure(std::make_unique<ProcedureChangeScene>());
    procedures.AddProcedure(std::make_unique<ProcedureCheckVersion>());
    procedures.AddProcedure(std::make_unique<ProcedureLaunch>());
    procedures.AddProcedure(std::make_unique<ProcedureMain>());
    // The callback may hold a plain this: the procedure belongs to a module in m_Registry, which
    // is a member of this object, and the game can not be copied.
    procedures.AddProcedure(std::make_unique<ProcedurePreload>(
        [this](const std::string& dataTableName, const std::string& message) {
            OnDataTableFailure(dataTableName, message);
        }));
    procedures.AddProcedure(std::make_unique<ProcedureSplash>());
    // Only names the entrance; nothing is entered until Start.
    procedures.SetEntranceProcedure<ProcedureLaunch>();
}

bool GameApp::Start() {
    // A repeated call also returns false, but leaves the running game as it is.
    if (m_Started) return false;
    m_Started = true;
    // Statistics, timers and frame phases are set up before the procedures start, so the first
    // procedure finds them ready.
    StatisticsManager::Init(engine::DataDir::Path());
    TimerManager::UseFrameLoop(&m_Loop);
    m_FramePhases.Connect(m_Loop, m_Registry, m_Scene);
    // Opens RequestAtlas before the first procedure can show anything that needs an atlas.
    GameEntry::OnEnable();
    return GameEntry::Procedure()->Start();
}

void GameApp::Quit() {
    if (m_Quit) return;
    // Set before the teardown, so a nested call or the destructor's call does not run it twice.
    m_Quit = true;
    // A game that was built but not started leaves the stored quit time alone.
    if (m_Started) GameEntry::OnApplicationQuit();
    // The key navigation is connected to the loop and asks about m_NativeService, so it goes
    // before both are let go.
    m_Keys.reset();
    GameEntry::OnDisable();
    // Disconnected before the shutdown so that the frame loop no longer drives modules that are
    // being shut down.
    m_FramePhases.Disconnect();
    m_Registry.Shutdown();
    m_NativeService = nullptr;
    // The server outlasts the modules' shutdown, so modules that talk to it are shut down first.
    m_EmbeddedServer.reset();
    engine::TweenManager::Main().KillAll();
    TimerManager::UseFrameLoop(nullptr);
    TimerManager::Destroy();
    // Comes last so that GameEntry still holds its module pointers while the modules shut down.
    GameEntry::Clear();
}

void GameApp::ConnectKeys(engine::NavigationInput& keys, const engine::InputModule& pointer) {
    // Keys connected after Quit would have nothing left to release them before destruction.
    if (m_Quit) return;
    m_Keys = std::make_unique<KeyNavigation>(keys, pointer);
    // The service is looked up at each query; on Android it is null and the game counts as
    // uncovered.
    m_Keys->SetCoveredQuery([this] { return m_NativeService != nullptr && m_NativeService->CoversGame(); });
    m_Keys->Connect(m_Loop);
}

void GameApp::OnDataTableFailure(const std::string& dataTableName, const std::string& message) {
    // The procedure keeps waiting for the table; the player is told instead of facing a screen
    // that never moves on.
    if (m_Headless) {
        // Without a window nobody would see the error screen, so the message goes to stderr and
        // the run ends with exit code 3, which the quit callback in Install passes on.
        std::fprintf(stderr, "zorvek: %s\n", message.c_str());
        m_ExitCode = kDataTableFailureExitCode;
        m_Loop.RequestQuit();
        return;
    }
    DataTableErrorScreen::Show(m_Scene, dataTableName, message);
}

void GameApp::Install(engine::AppContext& context) {
    auto app = std::make_shared<GameApp>(context.mLoop, context.mScene, context.mOptions);
    // A failed start does not return early: the rest of the set-up still runs, and the requested
    // quit reaches the callback below, which tears the game down as usual.
    if (!app->Start()) {
        context.mExitCode = 1;
        context.mLoop.RequestQuit();
    }
    GameScriptCommands::Register(context.mScript, context.mScene, context.mInput);
    app->ConnectKeys(context.mNavigation, context.mInput);
    context.mAssets = &app->Assets();
    context.mScript.SetHandler(
        "focus", [weak = std::weak_ptr<GameApp>(app)](const engine::ScriptCommand& command) {
            const std::shared_ptr<GameApp> game = weak.lock();
            GameScriptCommands::Focus(command, game != nullptr ? game->NativeService() : nullptr);
        });
    // The captured shared pointer keeps the game alive after Install returns. The lambda is
    // mutable so that it can drop that pointer at the end.
    context.mOnQuit = [app, &context]() mutable {
        // The loader is a member of the game, so the context's pointer to it is cleared before the
        // game is destroyed.
        context.mAssets = nullptr;
        app->Quit();
        // Copied only when not 0, so the 1 set for a failed start is not overwritten by a plain
        // quit.
        if (app->ExitCode() != 0) context.mExitCode = app->ExitCode();
        app.reset();
    };
}

}  // namespace zorvek
