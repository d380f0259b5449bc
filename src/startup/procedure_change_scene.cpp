/*
 * Switches scenes: entering silences the sound, restores normal game speed, finds the row for the
 * scene id in the procedure data and starts loading that scene. The outcome comes back as
 * framework events, and the request carries this object as user data so that the handlers can tell
 * their own load from others. A success raises the loaded count; a failure is only logged. The
 * subscriptions last from OnEnter to OnLeave.
 */
#include "startup/procedure_change_scene.h"

#include "data/tables/asset_priority.h"
#include "data/tables/asset_utility.h"
#include "data/tables/gm_scene_info.h"
#include "engine/log.h"
#include "framework/base/base_component.h"
#include "framework/data_table/data_table_component.h"
#include "framework/framework_events.h"
#include "framework/scene/scene_component.h"
#include "framework/sound/sound_component.h"
#include "framework/variable/variable_any.h"
#include "startup/constant_procedure_data.h"
#include "startup/game_entry.h"
#include "startup/procedure_events.h"

namespace zorvek {

void ProcedureChangeScene::OnEnter(framework::ProcedureOwner& procedureOwner) {
    // The count belongs to one visit; without the reset, a later entry would begin with the scenes
    // of an earlier one.
    m_LoadedSceneCount = 0;
    // Subscribed before LoadScene, so that an event raised during that call already finds its
    // handler.
    SetEventHandlers(true);
    framework::SoundComponent& sound = *GameEntry::Sound();
    sound.StopAllLoadingSounds();
    sound.StopAllLoadedSounds();
    GameEntry::Base()->ResetNormalGameSpeed();

    // Missing procedure data names no scene, like an id without a row.
    const int sceneId =
        framework::ReadInt32(procedureOwner.GetData(Constant::ProcedureData::NextSceneId)).value_or(0);
    const auto* table = GameEntry::DataTable()->GetDataTable<GMSceneInfo>();
    // A missing table and a missing row both end as null: the warning is logged and no load
    // starts, while the handlers stay subscribed until OnLeave.
    const GMSceneInfo* row = table != nullptr ? table->GetDataRow(sceneId) : nullptr;
    if (row == nullptr) {
        engine::Log::Warning("Can not load scene '{0}' from data table.", sceneId);
        return;
    }
    // The std::any holds a ProcedureChangeScene pointer, the tag that the handlers check against
    // their own `this`.
    GameEntry::Scene()->LoadScene(AssetUtility::GetSceneAsset(row->AssetName),
                                  Constant::AssetPriority::SceneAsset, std::any(this));
    m_BackgroundMusicId = row->BackgroundMusicId;
}

void ProcedureChangeScene::OnLeave(framework::ProcedureOwner& /*procedureOwner*/, bool /*isShutdown*/) {
    SetEventHandlers(false);
}

// Both directions go through one list of event and method pairs, so a handler added here is also
// removed on leaving.
void ProcedureChangeScene::SetEventHandlers(bool subscribe) {
    framework::EventComponent* events = GameEntry::Event();
    SetSubscribed(events, framework::LoadSceneSuccessEventArgs::EventId,
                  framework::EventHandler(this, &ProcedureChangeScene::OnLoadSceneSuccess), subscribe);
    SetSubscribed(events, framework::LoadSceneFailureEventArgs::EventId,
                  framework::EventHandler(this, &ProcedureChangeScene::OnLoadSceneFailure), subscribe);
    SetSubscribed(events, framework::LoadSceneUpdateEventArgs::EventId,
                  framework::EventHandler(this, &ProcedureChangeScene::OnLoadSceneUpdate), subscribe);
    SetSubscribed(events, framework::LoadSceneDependencyAssetEventArgs::EventId,
                  framework::EventHandler(this, &ProcedureChangeScene::OnLoadSceneDependencyAsset),
                  subscribe);
}

void ProcedureChangeScene::OnLoadSceneSuccess(const void* /*sender*/, const framework::GameEventArgs& e) {
    const auto* loaded = EventArgsAs<framework::LoadSceneSuccessEventArgs>(e);
    // Events of another type or of someone else's load are dropped before they can count.
    if (loaded == nullptr || !IsUserDataOf(loaded->UserData, this)) return;
    engine::Log::Info("Load scene '{0}' OK.", loaded->SceneAssetName);
    ++m_LoadedSceneCount;
}

void ProcedureChangeScene::OnLoadSceneFailure(const void* /*sender*/, const framework::GameEventArgs& e) {
    const auto* failed = EventArgsAs<framework::LoadSceneFailureEventArgs>(e);
    // A failure of this object's own load leaves m_LoadedSceneCount as it was, so the count holds
    // successes only.
    if (failed == nullptr || !IsUserDataOf(failed->UserData, this)) return;
    engine::Log::Error("Load scene '{0}' failure, error message '{1}'.", failed->SceneAssetName,
                       failed->ErrorMessage);
}

void ProcedureChangeScene::OnLoadSceneDependencyAsset(const void* /*sender*/,
                                                      const framework::GameEventArgs& e) {
    // A dependency is only a part of a scene, so its arrival is logged and not counted as a loaded
    // scene.
    const auto* dependency = EventArgsAs<framework::LoadSceneDependencyAssetEventArgs>(e);
    if (dependency == nullptr || !IsUserDataOf(dependency->UserData, this)) return;
    engine::Log::Info("Load scene '{0}' dependency asset '{1}', count '{2}/{3}'.", dependency->SceneAssetName,
                      dependency->DependencyAssetName, dependency->LoadedCount, dependency->TotalCount);
}

}  // namespace zorvek
