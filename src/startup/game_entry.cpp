/*
 * Gives the rest of the game static access to its modules and to a few nodes of the start scene.
 * Start copies the pointers out of the registry and points the notification and data-table helpers
 * at their modules; Clear takes it all back. The pointers are borrowed, so Clear has to run before
 * the registry is destroyed. A separate enabled flag decides whether atlas requests are passed on.
 */
#include "startup/game_entry.h"

#include <utility>

#include "data/store/constant_data_key.h"
#include "data/store/data_table_source.h"
#include "data/store/gm_dictionary_data.h"
#include "engine/components/canvas_scaler.h"
#include "engine/node.h"
#include "events/gm_notification.h"
#include "framework/base/base_component.h"
#include "framework/data_node/data_node_component.h"
#include "framework/data_table/data_table_component.h"
#include "framework/debugger/debugger_component.h"
#include "framework/download/download_component.h"
#include "framework/entity/entity_component.h"
#include "framework/event/event_component.h"
#include "framework/framework_registry.h"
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
#include "startup/config_component.h"
#include "util/gm_time_utils.h"

namespace zorvek {

void GameEntry::Start(const framework::FrameworkRegistry& registry, engine::Node& scene) {
    // A module that is not registered leaves its pointer null, so the code below tests the ones it
    // uses.
    s_Base = registry.GetComponent<framework::BaseComponent>();
    s_DataNode = registry.GetComponent<framework::DataNodeComponent>();
    s_DataTable = registry.GetComponent<framework::DataTableComponent>();
    s_Debugger = registry.GetComponent<framework::DebuggerComponent>();
    s_Download = registry.GetComponent<framework::DownloadComponent>();
    s_Entity = registry.GetComponent<framework::EntityComponent>();
    s_Event = registry.GetComponent<framework::EventComponent>();
    s_Fsm = registry.GetComponent<framework::FsmComponent>();
    s_Localization = registry.GetComponent<framework::LocalizationComponent>();
    s_Network = registry.GetComponent<framework::NetworkComponent>();
    s_ObjectPool = registry.GetComponent<framework::ObjectPoolComponent>();
    s_Procedure = registry.GetComponent<framework::ProcedureComponent>();
    s_Resource = registry.GetComponent<framework::ResourceComponent>();
    s_Scene = registry.GetComponent<framework::SceneComponent>();
    s_Setting = registry.GetComponent<framework::SettingComponent>();
    s_Sound = registry.GetComponent<framework::SoundComponent>();
    s_UI = registry.GetComponent<framework::UIComponent>();
    s_WebRequest = registry.GetComponent<framework::WebRequestComponent>();
    s_Platform = registry.GetComponent<PlatformComponent>();
    s_Config = registry.GetComponent<ConfigComponent>();

    // The nodes are found by path from the given root; a scene without that path leaves the
    // pointer null.
    s_UICamera = scene.Find(kUICameraPath);
    const engine::Node* scalerNode = scene.Find(kCanvasScalerPath);
    s_CanvasScaler = scalerNode != nullptr ? scalerNode->GetComponent<engine::CanvasScaler>() : nullptr;
    // Read once here, so it keeps the scene's starting value even if the scaler is changed later;
    // 0 when there is no scaler.
    s_OriginalMatchWidthOrHeight = s_CanvasScaler != nullptr ? s_CanvasScaler->GetMatchWidthOrHeight() : 0.0f;
    s_MainCamera = scene.Find(kMainCameraPath);

    if (s_Base != nullptr) {
        s_Base->SetFrameRate(kFrameRate);
        s_Base->SetMultiTouchEnabled(false);
    }
    // Passing null is allowed here, and Clear does the same to detach the notifications.
    GMNotification::SetEventComponent(s_Event);
    // The data-access objects read the tables this module loads.
    DataTableSource::Set(s_DataTable != nullptr ? &s_DataTable->Tables() : nullptr);
}

void GameEntry::Clear() {
    // Closes RequestAtlas first, so no new request is passed on once the pointers start to go.
    OnDisable();
    // Both helpers hold pointers into modules, so they are detached along with the entry's own.
    GMNotification::SetEventComponent(nullptr);
    DataTableSource::Set(nullptr);
    s_Base = nullptr;
    s_DataNode = nullptr;
    s_DataTable = nullptr;
    s_Debugger = nullptr;
    s_Download = nullptr;
    s_Entity = nullptr;
    s_Event = nullptr;
    s_Fsm = nullptr;
    s_Localization = nullptr;
    s_Network = nullptr;
    s_ObjectPool = nullptr;
    s_Procedure = nullptr;
    s_Resource = nullptr;
    s_Scene = nullptr;
    s_Setting = nullptr;
    s_Sound = nullptr;
    s_UI = nullptr;
    s_WebRequest = nullptr;
    s_Platform = nullptr;
    s_Config = nullptr;
    s_UICamera = nullptr;
    s_CanvasScaler = nullptr;
    s_OriginalMatchWidthOrHeight = 0.0f;
    s_MainCamera = nullptr;
}

void GameEntry::OnEnable() {
    s_Enabled = true;
}

// The flag stops new atlas requests only; it does not recall one already handed to the handler.
void GameEntry::OnDisable() {
    s_Enabled = false;
}

void GameEntry::OnApplicationQuit() {
    // Records the time of quitting. GameApp::Quit calls this before any module is shut down, and
    // only for a game that was started.
    GMDictionaryData::Instance().SetValue(Constant::DataKey::OffLineData, GMTimeUtils::CurrentTime());
}

void GameEntry::SetAtlasRequestHandler(AtlasRequestHandler handler) {
    // Replaces any earlier handler. Clear leaves it set, so after a quit it is the enabled flag
    // that blocks requests.
    s_AtlasRequestHandler = std::move(handler);
}

bool GameEntry::RequestAtlas(const std::string& atlasName, AtlasLoadedCallback loaded) {
    // On false the handler has not run and the loaded callback is dropped uncalled, so the caller
    // must not wait for it.
    if (!s_Enabled || !s_AtlasRequestHandler) return false;
    s_AtlasRequestHandler(atlasName, std::move(loaded));
    // True says the request was handed over, not that the atlas has been loaded.
    return true;
}

}  // namespace zorvek
