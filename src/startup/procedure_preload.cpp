/*
 * Requests the game's data tables and the listed atlases, UI forms and entities, then waits in
 * OnUpdate until no flag in m_LoadedFlag is false before it enters ProcedureMain. Tables, atlases
 * and UI forms get a false flag when requested. A table's flag turns true through a bus event, an
 * asset's through the callbacks built by PreloadCallbacks. The handlers must therefore be
 * subscribed, and the old flags cleared, before the first request. Two of the tables also start
 * template loads that nothing waits for.
 */
#include "startup/procedure_preload.h"

#include <algorithm>
#include <string>
#include <utility>

#include "data/tables/asset_utility.h"
#include "data/tables/data_table_extension.h"
#include "data/tables/data_table_name_list.h"
#include "data/tables/gm_entity_info.h"
#include "data/tables/gm_ui_form_info.h"
#include "engine/asset.h"
#include "engine/log.h"
#include "events/constant_notification.h"
#include "events/gm_notification.h"
#include "framework/data_table/data_table_component.h"
#include "framework/event/event_component.h"
#include "framework/framework_events.h"
#include "framework/resource/resource_component.h"
#include "framework/setting/setting_component.h"
#include "startup/config_component.h"
#include "startup/game_entry.h"
#include "startup/preloading_data.h"
#include "startup/procedure_events.h"
#include "startup/procedure_main.h"

namespace zorvek {

namespace {

// The prefixes keep equal names of different kinds apart in the one flag map: "DataTable.Sound"
// and "Atlas.Sound" are two entries. UI forms and entities use their bare name as the key.
constexpr std::string_view kDataTableFlag = "DataTable.";
constexpr std::string_view kAtlasFlag = "Atlas.";
constexpr std::string_view kDictionaryFlag = "Dictionary.";

// The request and its report must build the same key. If the names differed, the report would add
// a second entry and leave the false one holding up OnUpdate.
std::string FlagKey(std::string_view prefix, std::string_view name) {
    return std::string(prefix) + std::string(name);
}

// Callbacks of a preload asset: both mark `flag` done; a failure is logged first by `onFailure`.
engine::AssetLoadCallbacks PreloadCallbacks(
    std::map<std::string, bool, std::less<>>& flags, std::string flag,
    std::function<void(const std::string& assetName, const std::string& errorMessage)> onFailure) {
    engine::AssetLoadCallbacks callbacks;
    // The map is captured by reference, so it has to outlive the load; the key is copied into both
    // callbacks because each may run after PreloadCallbacks has returned.
    callbacks.success = [&flags, flag](const std::string&, const engine::Asset&, float, const std::any&) {
        flags[flag] = true;
    };
    callbacks.failure = [&flags, flag, onFailure = std::move(onFailure)](
                            const std::string& assetName, engine::AssetLoadStatus,
                            const std::string& errorMessage, const std::any&) {
        // A failure counts as done as well, so a missing atlas or UI form is logged without
        // stopping the start-up, unlike a failed data table.
        flags[flag] = true;
        onFailure(assetName, errorMessage);
    };
    return callbacks;
}

// Loads the template of every row's asset without waiting for it: the template is parsed and its
// pictures decoded now, while the loading screen runs, and kept by the asset loader, so no frame of
// play waits on a decoder when the form opens or the entity shows for the first time.
template <typename Row>
void WarmTemplates(std::string (*assetOf)(std::string_view)) {
    const auto* table = GameEntry::DataTable()->GetDataTable<Row>();
    // Without the table there are no rows to warm, and the forms or entities simply load at first
    // use.
    if (table == nullptr) return;
    for (const Row* row : table->GetAllDataRows()) {
        // The empty callbacks touch no flag, so these loads never delay OnUpdate, and neither
        // their success nor their failure is reported to this class.
        GameEntry::Resource()->LoadAsset(assetOf(row->AssetName), engine::AssetType::Template, {});
    }
}

}  // namespace

void ProcedurePreload::OnEnter(framework::ProcedureOwner& /*procedureOwner*/) {
    // Subscribed before the requests, so that a table reporting from inside its own request is
    // still heard.
    SetEventHandlers(true);
    // Flags of an earlier entry must not count. Clearing after the requests would instead leave an
    // empty map, which OnUpdate takes as finished.
    m_LoadedFlag.clear();
    PreloadResources();
}

void ProcedurePreload::OnUpdate(framework::ProcedureOwner& procedureOwner, float /*elapseSeconds*/,
                                float /*realElapseSeconds*/) {
    // With "Atlas.X" true and "DataTable.Sound" false the result is false and the procedure stays;
    // once the second turns true it moves on. An empty map also gives true, so with nothing
    // awaited the first update leaves at once.
    const bool allLoaded =
        std::all_of(m_LoadedFlag.begin(), m_LoadedFlag.end(), [](const auto& flag) { return flag.second; });
    if (!allLoaded) return;
    ChangeState<ProcedureMain>(procedureOwner);
    // Reached only after the wait, so listeners to EventId_Loading get ContinueLoading from here
    // when no flag is false any more.
    GMNotification::Push(this, Constant::Notification::EventId_Loading,
                         Constant::Notification::ContinueLoading);
}

void ProcedurePreload::OnLeave(framework::ProcedureOwner& /*procedureOwner*/, bool /*isShutdown*/) {
    SetEventHandlers(false);
}

void ProcedurePreload::PreloadResources() {
    engine::Log::Info("PreloadResources1");
    for (std::string_view name : DataTableNameList::DataTableNames) LoadDataTable(name);
    for (const std::string& name : PreloadingData::PreloadingAtlas) LoadAtlas(name);
    for (const std::string& name : PreloadingData::PreloadingUIForms) LoadUIform(name);
    for (const std::string& name : PreloadingData::PreloadingEntitys) LoadEntity(name);
    // Marks the end of the requests, not of the loads, which may still be running here.
    engine::Log::Info("PreloadResources2");
    GameEntry::Setting()->Save();
}

void ProcedurePreload::LoadDataTable(std::string_view dataTableName) {
    // Set before the request: written afterwards, it could overwrite the true of a load that had
    // already reported, and OnUpdate would wait forever.
    m_LoadedFlag[FlagKey(kDataTableFlag, dataTableName)] = false;
    GMLoadType loadType = GameEntry::Config()->LoadType;
    // A shipped build reads the binary tables even when the setting asks for text while authoring.
    if (loadType == GMLoadType::OnlyTextInEditor) loadType = GMLoadType::Bytes;
    // The std::any holds a ProcedurePreload*, the exact type IsUserDataOf looks for in the two
    // table handlers. With another pointer type the reports would be ignored and the flag would
    // stay false.
    DataTableExtension::LoadDataTable(*GameEntry::DataTable(), dataTableName, loadType, std::any(this));
}

void ProcedurePreload::LoadAtlas(std::string_view atlasName) {
    std::string flag = FlagKey(kAtlasFlag, atlasName);
    // Needs the key before it is moved into the callbacks below. For the atlas "X" this writes
    // "Atlas.X" as false.
    m_LoadedFlag[flag] = false;
    // An atlas asset is the text that lists its sprites, as the UI utilities read it.
    GameEntry::Resource()->LoadAsset(
        AssetUtility::GetAtlasAsset(atlasName), engine::AssetType::Text,
        PreloadCallbacks(
            m_LoadedFlag, std::move(flag),
            [name = std::string(atlasName)](const std::string& assetName, const std::string& error) {
                engine::Log::Error("Can not load atlas '{0}' from '{1}' with error message '{2}'.", name,
                                   assetName, error);
            }));
}

void ProcedurePreload::LoadUIform(std::string_view uiFormName) {
    std::string flag(uiFormName);
    // The key is the plain form name, without a prefix, and the callbacks must receive the same
    // string to release the wait.
    m_LoadedFlag[flag] = false;
    GameEntry::Resource()->LoadAsset(
        AssetUtility::GetUIFormAsset(uiFormName), engine::AssetType::Template,
        PreloadCallbacks(
            m_LoadedFlag, std::move(flag), [](const std::string& assetName, const std::string& error) {
                engine::Log::Error("Can not preload UI form from '{0}' with error message '{1}'.", assetName,
                                   error);
            }));
}

void ProcedurePreload::LoadEntity(std::string_view entityName) {
    GameEntry::Resource()->LoadAsset(
        AssetUtility::GetEntityAsset(entityName), engine::AssetType::Template,
        PreloadCallbacks(m_LoadedFlag, std::string(entityName),
                         [](const std::string& assetName, const std::string& error) {
                             engine::Log::Error("Can not preload entity from '{0}' with error message '{1}'.",
                                                assetName, error);
                         }));
}

void ProcedurePreload::SetEventHandlers(bool subscribe) {
    framework::EventComponent* events = GameEntry::Event();
    // Binds the bus and the direction, so OnEnter and OnLeave work through the same list and a
    // handler added here is also removed on leaving.
    const auto apply = [&](int eventId, const framework::EventHandler& handler) {
        SetSubscribed(events, eventId, handler, subscribe);
    };
    apply(framework::LoadDataTableSuccessEventArgs::EventId,
          framework::EventHandler(this, &ProcedurePreload::OnLoadDataTableSuccess));
    apply(framework::LoadDataTableFailureEventArgs::EventId,
          framework::EventHandler(this, &ProcedurePreload::OnLoadDataTableFailure));
    apply(framework::LoadDictionarySuccessEventArgs::EventId,
          framework::EventHandler(this, &ProcedurePreload::OnLoadDictionarySuccess));
    apply(framework::LoadDictionaryFailureEventArgs::EventId,
          framework::EventHandler(this, &ProcedurePreload::OnLoadDictionaryFailure));
    apply(framework::ShowEntityFailureEventArgs::EventId,
          framework::EventHandler(this, &ProcedurePreload::OnShowEntityFailure));
    apply(framework::ShowEntitySuccessEventArgs::EventId,
          framework::EventHandler(this, &ProcedurePreload::OnShowEntitySuccess));
    apply(framework::OpenUIFormSuccessEventArgs::EventId,
          framework::EventHandler(this, &ProcedurePreload::OnOpenUIFormSuccess));
}

void ProcedurePreload::OnLoadDataTableSuccess(const void* /*sender*/, const framework::GameEventArgs& e) {
    const auto* loaded = EventArgsAs<framework::LoadDataTableSuccessEventArgs>(e);
    // The bus also carries table loads asked for by others; without this check they would write
    // entries into the flag map.
    if (loaded == nullptr || !IsUserDataOf(loaded->UserData, this)) return;
    m_LoadedFlag[FlagKey(kDataTableFlag, loaded->DataTableName)] = true;
    engine::Log::Info("Load data table '{0}' OK.", loaded->DataTableName);
    // The rows can be read only once their table is loaded, so warming starts from this event and
    // not from PreloadResources. Other tables may still be loading meanwhile.
    if (loaded->DataTableName == "UIFormInfo") WarmTemplates<GMUIFormInfo>(&AssetUtility::GetUIFormAsset);
    if (loaded->DataTableName == "EntityInfo") WarmTemplates<GMEntityInfo>(&AssetUtility::GetEntityAsset);
}

void ProcedurePreload::OnLoadDataTableFailure(const void* /*sender*/, const framework::GameEventArgs& e) {
    const auto* failed = EventArgsAs<framework::LoadDataTableFailureEventArgs>(e);
    if (failed == nullptr || !IsUserDataOf(failed->UserData, this)) return;
    // Formatted once, so that the log and the failure handler get the same line. The table's flag
    // is left false.
    const std::string message =
        engine::Log::Format("Can not load data table '{0}' from '{1}' with error message '{2}'.",
                            failed->DataTableName, failed->DataTableAssetName, failed->ErrorMessage);
    engine::Log::Write(engine::LogLevel::Error, message);
    // The handler is optional: the constructor's default is an empty std::function, and calling
    // that would throw.
    if (m_OnDataTableFailure) m_OnDataTableFailure(failed->DataTableName, message);
}

void ProcedurePreload::OnLoadDictionarySuccess(const void* /*sender*/, const framework::GameEventArgs& e) {
    const auto* loaded = EventArgsAs<framework::LoadDictionarySuccessEventArgs>(e);
    if (loaded == nullptr || !IsUserDataOf(loaded->UserData, this)) return;
    // LoadDictionary requests nothing and sets no false flag, so this can only add an entry that
    // is already true, which does not lengthen the wait.
    m_LoadedFlag[FlagKey(kDictionaryFlag, loaded->DictionaryName)] = true;
    engine::Log::Info("Load dictionary '{0}' OK.", loaded->DictionaryName);
}

void ProcedurePreload::OnLoadDictionaryFailure(const void* /*sender*/, const framework::GameEventArgs& e) {
    const auto* failed = EventArgsAs<framework::LoadDictionaryFailureEventArgs>(e);
    if (failed == nullptr || !IsUserDataOf(failed->UserData, this)) return;
    engine::Log::Error("Can not load dictionary '{0}' from '{1}' with error message '{2}'.",
                       failed->DictionaryName, failed->DictionaryAssetName, failed->ErrorMessage);
}

void ProcedurePreload::OnShowEntityFailure(const void* /*sender*/, const framework::GameEventArgs& e) {
    const auto* failed = EventArgsAs<framework::ShowEntityFailureEventArgs>(e);
    // There is no requester check here: a failed show from anywhere is logged while this procedure
    // is subscribed. Failed entity preloads do not come this way; the callback in LoadEntity logs
    // them.
    if (failed == nullptr) return;
    engine::Log::Error("Show entity failure with error message '{0}'.", failed->ErrorMessage);
}

}  // namespace zorvek
