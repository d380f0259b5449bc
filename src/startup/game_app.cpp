#include "startup/game_app.h"

#include <charconv>
#include <chrono>
#include <cstdio>
#include <memory>
#include <thread>
#include <utility>

#include "engine/app_context.h"
#include "engine/audio_device.h"
#include "engine/components/canvas_scaler.h"
#include "engine/data_dir.h"
#include "engine/log.h"
#include "engine/node.h"
#include "engine/script_command.h"
#include "engine/template.h"
#include "engine/template_registry.h"
#include "engine/time.h"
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
#include "platform/platform_component.h"
#include "platform/statistics_manager.h"
#include "puzzle/battle_layer.h"
#include "startup/config_component.h"
#include "startup/data_table_error_screen.h"
#include "startup/embedded_server.h"
#include "startup/game_entry.h"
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

ConfigOverrides OverridesOf(const engine::AppOptions& options) {
    ConfigOverrides overrides;
    if (!options.mServerUrl.empty()) overrides.ServerUrl = options.mServerUrl;
    if (options.mLoadType) overrides.LoadType = static_cast<GMLoadType>(*options.mLoadType);
    overrides.DataVersion = options.mDataVersion;
    return overrides;
}

// `tap X Y`: the block in board cell (x from the left, y from the bottom) of the battle screen.
void TapCommand(const engine::ScriptCommand& command, engine::InputModule& input) {
    const std::vector<std::string> parts = command.Split(2);
    int cell[2] = {0, 0};
    for (std::size_t i = 0; i < 2; ++i) {
        const std::string& text = i < parts.size() ? parts[i] : std::string();
        const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), cell[i]);
        if (text.empty() || error != std::errc() || end != text.data() + text.size()) {
            engine::Log::Warning("Script line {0}: 'tap' needs two cell numbers.", command.mLine);
            return;
        }
    }
    BattleLayer::TapCell(cell[0], cell[1], input);
}

// `click PATH`: a pointer press and release at the centre of the node at PATH below the scene.
void ClickCommand(const engine::ScriptCommand& command, engine::Node& scene, engine::InputModule& input) {
    const engine::Node* node = scene.Find(command.mArgs);
    if (node == nullptr || !node->IsActiveInHierarchy()) {
        engine::Log::Warning("Script line {0}: no active node '{1}' to click.", command.mLine, command.mArgs);
        return;
    }
    const std::vector<engine::Vector3> corners = node->GetWorldCorners();
    const engine::Vector2 centre{(corners[0].x + corners[2].x) / 2.0f, (corners[0].y + corners[2].y) / 2.0f};
    input.PointerDown(centre);
    input.PointerUp(centre);
}

// An unpaced run steps 1/60 s of game time per frame as fast as it can, much faster than a reply
// crosses even the loopback; holding each frame until the requests in flight are answered keeps
// replies from timing out because frames outran the wire. The transport time-out bounds the wait.
void AwaitWebRequests() {
    framework::WebRequestComponent* web = GameEntry::WebRequest();
    if (web == nullptr) return;
    web->Update(0.0f, 0.0f);
    while (web->WaitingCount() > 0) {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
        web->Update(0.0f, 0.0f);
    }
}

}  // namespace

GameApp::GameApp(engine::FrameLoop& loop, engine::Node& scene, const engine::AppOptions& options)
    : m_Loop(loop), m_Scene(scene), m_Headless(options.mHeadless) {
    if (!options.mAssetsDir.empty()) m_Assets.SetSearchRoots({options.mAssetsDir});
    AddModules(options);
    LoadStartScene();
    GameEntry::Start(m_Registry, m_StartScene != nullptr ? *m_StartScene : m_Scene);
    AddGroups();
    AddProcedures();
    ConnectPlatform();
    if (m_StartScene == nullptr || LoadingLayer::AddTo(*m_StartScene) == nullptr) {
        engine::Log::Error("The start scene has no loading screen.");
    }
}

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

    m_Registry.Add<PlatformComponent>();
    auto& config = *m_Registry.Add<ConfigComponent>();
    config.Load(m_Assets);
    config.ApplyOverrides(OverridesOf(options));
    if (options.mServerUrl.empty()) m_EmbeddedServer = EmbeddedServer::Start(config);
}

void GameApp::LoadStartScene() {
    engine::AssetResult result = m_Assets.LoadNow(kStartSceneAsset, engine::AssetType::Template);
    if (!result.IsOk()) {
        engine::Log::Error("Can not load the start scene: {0}", result.error);
        return;
    }
    const auto& start = std::get<std::shared_ptr<const engine::Template>>(result.asset);
    m_StartScene = &start->Instantiate(m_Scene);
    m_StartScene->SetName(start->GetName());
}

void GameApp::AddGroups() {
    framework::UIComponent& ui = *GameEntry::UI();
    framework::EntityComponent& entity = *GameEntry::Entity();
    if (engine::CanvasScaler* scaler = GameEntry::CanvasScaler()) {
        ui.SetInstanceRoot(scaler->GetNode());
        entity.SetInstanceRoot(scaler->GetNode());
    }
    // The game's group helper must be in place before the groups are made.
    UIRegistration::RegisterForms(ui);
    UIRegistration::SubscribeEvents(*GameEntry::Event());
    UIRegistration::RegisterTemplateTypes(engine::TemplateRegistry::Default());
    BattleLayer::RegisterClasses(ui, entity, engine::TemplateRegistry::Default());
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
    procedures.AddProcedure(std::make_unique<ProcedurePreload>(
        [this](const std::string& dataTableName, const std::string& message) {
            OnDataTableFailure(dataTableName, message);
        }));
    procedures.AddProcedure(std::make_unique<ProcedureSplash>());
    procedures.SetEntranceProcedure<ProcedureLaunch>();
}

bool GameApp::Start() {
    if (m_Started) return false;
    m_Started = true;
    StatisticsManager::Init(engine::DataDir::Path());
    TimerManager::UseFrameLoop(&m_Loop);
    m_FrameworkUpdate = m_Loop.Register(engine::FramePhase::FrameworkUpdate, [this] {
        m_Registry.Update(engine::Time::DeltaTime(), engine::Time::UnscaledDeltaTime());
        // The scene objects' own per-frame work: the loading screen, animators, particles, lists.
        m_Scene.UpdateComponents(engine::Time::DeltaTime());
    });
    if (m_Loop.Pacing() == engine::FramePacing::Unpaced) {
        m_NetworkWait = m_Loop.Register(engine::FramePhase::PollInput, &AwaitWebRequests);
    }
    m_TweenUpdate = m_Loop.Register(engine::FramePhase::Tweens,
                                    [] { engine::TweenManager::Main().Update(engine::Time::DeltaTime()); });
    m_AudioUpdate = m_Loop.Register(engine::FramePhase::EndOfFrame,
                                    [] { engine::Audio().Update(engine::Time::UnscaledDeltaTime()); });
    GameEntry::OnEnable();
    return GameEntry::Procedure()->Start();
}

void GameApp::Quit() {
    if (m_Quit) return;
    m_Quit = true;
    if (m_Started) GameEntry::OnApplicationQuit();
    GameEntry::OnDisable();
    m_FrameworkUpdate.Disconnect();
    m_NetworkWait.Disconnect();
    m_TweenUpdate.Disconnect();
    m_AudioUpdate.Disconnect();
    m_Registry.Shutdown();
    m_EmbeddedServer.reset();
    engine::TweenManager::Main().KillAll();
    TimerManager::UseFrameLoop(nullptr);
    TimerManager::Destroy();
    GameEntry::Clear();
}

void GameApp::OnDataTableFailure(const std::string& dataTableName, const std::string& message) {
    // The procedure keeps waiting for the table; the player is told instead of facing a screen
    // that never moves on.
    if (m_Headless) {
        std::fprintf(stderr, "zorvek: %s\n", message.c_str());
        m_ExitCode = kDataTableFailureExitCode;
        m_Loop.RequestQuit();
        return;
    }
    DataTableErrorScreen::Show(m_Scene, dataTableName, message);
}

void GameApp::Install(engine::AppContext& context) {
    auto app = std::make_shared<GameApp>(context.mLoop, context.mScene, context.mOptions);
    if (!app->Start()) {
        context.mExitCode = 1;
        context.mLoop.RequestQuit();
    }
    context.mScript.SetHandler("native", &PlatformComponent::RunScriptCommand);
    context.mScript.SetHandler("tap", [&input = context.mInput](const engine::ScriptCommand& command) {
        TapCommand(command, input);
    });
    context.mScript.SetHandler(
        "click", [&scene = context.mScene, &input = context.mInput](const engine::ScriptCommand& command) {
            ClickCommand(command, scene, input);
        });
    context.mOnQuit = [app, &context]() mutable {
        app->Quit();
        if (app->ExitCode() != 0) context.mExitCode = app->ExitCode();
        app.reset();
    };
}

}  // namespace zorvek
