// The game's one way to reach the framework modules, its own two components and the scene objects.
#pragma once

#include <functional>
#include <memory>
#include <string>

namespace engine {
class CanvasScaler;
class Node;
}  // namespace engine

namespace framework {
class BaseComponent;
class DataNodeComponent;
class DataTableComponent;
class DebuggerComponent;
class DownloadComponent;
class EntityComponent;
class EventComponent;
class FrameworkRegistry;
class FsmComponent;
class LocalizationComponent;
class NetworkComponent;
class ObjectPoolComponent;
class ProcedureComponent;
class ResourceComponent;
class SceneComponent;
class SettingComponent;
class SoundComponent;
class UIComponent;
class WebRequestComponent;
}  // namespace framework

namespace zorvek {

class ConfigComponent;
class PlatformComponent;
class SpriteAtlas;

// Every reference is set by Start and stays until Clear. A module that is not registered is null.
class GameEntry {
  public:
    // Asked for a sprite atlas by name; `loaded` receives the atlas once it is in.
    using AtlasLoadedCallback = std::function<void(const std::shared_ptr<const SpriteAtlas>& atlas)>;
    using AtlasRequestHandler = std::function<void(const std::string& atlasName, AtlasLoadedCallback loaded)>;

    static constexpr const char* kUICameraPath = "UI/UICamera";
    static constexpr const char* kCanvasScalerPath = "UI/UI Form Instances";
    // The engine has no camera component: the cameras are the nodes at these paths.
    static constexpr const char* kMainCameraPath = "Main Camera";
    static constexpr int kFrameRate = 60;

    GameEntry() = delete;

    // Collects the modules from `registry` (in the documented order), looks the scene objects up
    // under `scene`, sets 60 frames per second and switches multi-touch off, and hands the event
    // bus to GMNotification and the table store to the data-access objects.
    static void Start(const framework::FrameworkRegistry& registry, engine::Node& scene);
    // Drops every reference (the run is over); the atlas handler is unregistered.
    static void Clear();

    // While enabled, atlas requests reach the registered handler.
    static void OnEnable();
    static void OnDisable();
    // Stores the quit time under "OffLineData" in the dictionary store.
    static void OnApplicationQuit();

    // The UI utilities register their atlas loader here; an empty handler unregisters it.
    static void SetAtlasRequestHandler(AtlasRequestHandler handler);
    // What a late-bound atlas lookup calls; false (nothing asked) while disabled or without handler.
    static bool RequestAtlas(const std::string& atlasName, AtlasLoadedCallback loaded);

    static framework::BaseComponent* Base() { return s_Base; }
    static framework::DataNodeComponent* DataNode() { return s_DataNode; }
    static framework::DataTableComponent* DataTable() { return s_DataTable; }
    static framework::DebuggerComponent* Debugger() { return s_Debugger; }
    static framework::DownloadComponent* Download() { return s_Download; }
    static framework::EntityComponent* Entity() { return s_Entity; }
    static framework::EventComponent* Event() { return s_Event; }
    static framework::FsmComponent* Fsm() { return s_Fsm; }
    static framework::LocalizationComponent* Localization() { return s_Localization; }
    static framework::NetworkComponent* Network() { return s_Network; }
    static framework::ObjectPoolComponent* ObjectPool() { return s_ObjectPool; }
    static framework::ProcedureComponent* Procedure() { return s_Procedure; }
    static framework::ResourceComponent* Resource() { return s_Resource; }
    static framework::SceneComponent* Scene() { return s_Scene; }
    static framework::SettingComponent* Setting() { return s_Setting; }
    static framework::SoundComponent* Sound() { return s_Sound; }
    static framework::UIComponent* UI() { return s_UI; }
    static framework::WebRequestComponent* WebRequest() { return s_WebRequest; }
    static PlatformComponent* Platform() { return s_Platform; }
    static ConfigComponent* Config() { return s_Config; }

    static engine::Node* UICamera() { return s_UICamera; }
    static engine::CanvasScaler* CanvasScaler() { return s_CanvasScaler; }
    // The scaler's match-width-or-height value as found at start.
    static float OriginalMatchWidthOrHeight() { return s_OriginalMatchWidthOrHeight; }
    static engine::Node* MainCamera() { return s_MainCamera; }

  private:
    static inline framework::BaseComponent* s_Base = nullptr;
    static inline framework::DataNodeComponent* s_DataNode = nullptr;
    static inline framework::DataTableComponent* s_DataTable = nullptr;
    static inline framework::DebuggerComponent* s_Debugger = nullptr;
    static inline framework::DownloadComponent* s_Download = nullptr;
    static inline framework::EntityComponent* s_Entity = nullptr;
    static inline framework::EventComponent* s_Event = nullptr;
    static inline framework::FsmComponent* s_Fsm = nullptr;
    static inline framework::LocalizationComponent* s_Localization = nullptr;
    static inline framework::NetworkComponent* s_Network = nullptr;
    static inline framework::ObjectPoolComponent* s_ObjectPool = nullptr;
    static inline framework::ProcedureComponent* s_Procedure = nullptr;
    static inline framework::ResourceComponent* s_Resource = nullptr;
    static inline framework::SceneComponent* s_Scene = nullptr;
    static inline framework::SettingComponent* s_Setting = nullptr;
    static inline framework::SoundComponent* s_Sound = nullptr;
    static inline framework::UIComponent* s_UI = nullptr;
    static inline framework::WebRequestComponent* s_WebRequest = nullptr;
    static inline PlatformComponent* s_Platform = nullptr;
    static inline ConfigComponent* s_Config = nullptr;

    static inline engine::Node* s_UICamera = nullptr;
    static inline engine::CanvasScaler* s_CanvasScaler = nullptr;
    static inline float s_OriginalMatchWidthOrHeight = 0.0f;
    static inline engine::Node* s_MainCamera = nullptr;

    static inline AtlasRequestHandler s_AtlasRequestHandler;
    static inline bool s_Enabled = false;
};

}  // namespace zorvek
