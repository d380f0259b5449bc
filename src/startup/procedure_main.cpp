/*
 * Forwards updates to at most one registered game. m_Games owns the games by mode and
 * m_CurrentGame only points into it: StartGame sets the pointer, while Close, OnLeave and
 * OnDestroy clear it. With no current game, an update does nothing. The bus handlers are
 * subscribed in OnInit, not on entry, and are removed in OnLeave and OnDestroy.
 */
#include "startup/procedure_main.h"

#include <typeinfo>
#include <utility>

#include "engine/log.h"
#include "framework/entity/entity_component.h"
#include "framework/event/event_component.h"
#include "framework/framework_events.h"
#include "framework/fsm/type_name.h"
#include "server/task_manager.h"
#include "startup/game_entry.h"
#include "startup/procedure_events.h"

namespace zorvek {

void ProcedureMain::AddGame(std::unique_ptr<GameBase> game) {
    if (game == nullptr) return;
    // The mode is read before the move below, which leaves game null.
    const GameMode mode = game->GameMode();
    m_Games[mode] = std::move(game);
}

void ProcedureMain::StartGame(GameMode mode) {
    const auto found = m_Games.find(mode);
    if (found == m_Games.end()) {
        engine::Log::Error("Can not start game mode {0}: it is not registered.", static_cast<int>(mode));
        return;
    }
    m_CurrentGame = found->second.get();
    m_CurrentGame->Initialize();
    // The pointer is dereferenced so that typeid gives the concrete class, such as SurvivalGame,
    // rather than GameBase.
    engine::Log::Info("{0}", framework::ShortTypeName(typeid(*m_CurrentGame)));
}

void ProcedureMain::Close() {
    if (m_CurrentGame == nullptr) return;
    m_CurrentGame->Shutdown(false);
    m_CurrentGame = nullptr;
}

void ProcedureMain::OnInit(framework::ProcedureOwner& /*procedureOwner*/) {
    SetEventHandlers(true);
}

void ProcedureMain::OnEnter(framework::ProcedureOwner& /*procedureOwner*/) {
    TaskManager::Instance();
}

void ProcedureMain::OnUpdate(framework::ProcedureOwner& /*procedureOwner*/, float elapseSeconds,
                             float realElapseSeconds) {
    if (m_CurrentGame != nullptr) m_CurrentGame->Update(elapseSeconds, realElapseSeconds);
}

void ProcedureMain::OnLeave(framework::ProcedureOwner& /*procedureOwner*/, bool isShutdown) {
    SetEventHandlers(false);
    if (m_CurrentGame != nullptr) {
        // Passes on whether the application is ending, where Close passes false.
        m_CurrentGame->Shutdown(isShutdown);
        m_CurrentGame = nullptr;
    }
    if (framework::EntityComponent* entity = GameEntry::Entity()) entity->HideAllLoadedEntities();
}

void ProcedureMain::OnDestroy(framework::ProcedureOwner& /*procedureOwner*/) {
    // Main may never have been entered (and left): its handlers must not outlive it on the bus.
    SetEventHandlers(false);
    // Cleared before the map destroys the games it points into. No Shutdown is called here; that
    // belongs to OnLeave and Close.
    m_CurrentGame = nullptr;
    m_Games.clear();
}

void ProcedureMain::SetEventHandlers(bool subscribe) {
    framework::EventComponent* events = GameEntry::Event();
    // Both directions run through the same list, so a handler added below is also removed. Each
    // call builds its EventHandler anew, so removal relies on the bus matching it by value.
    const auto apply = [&](int eventId, const framework::EventHandler& handler) {
        SetSubscribed(events, eventId, handler, subscribe);
    };
    apply(framework::LoadSceneSuccessEventArgs::EventId,
          framework::EventHandler(this, &ProcedureMain::OnLoadSceneSuccess));
    apply(framework::ShowEntitySuccessEventArgs::EventId,
          framework::EventHandler(this, &ProcedureMain::OnShowEntitySuccess));
    apply(framework::OpenUIFormSuccessEventArgs::EventId,
          framework::EventHandler(this, &ProcedureMain::OnOpenUIFormSuccess));
}

}  // namespace zorvek
