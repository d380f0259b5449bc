/*
 * Starts the resource initialisation on entry and leaves for ProcedurePreload once it has
 * finished. The completion callback only raises m_InitResourcesComplete; OnUpdate polls that flag
 * and makes the state change, which needs the procedure owner that the callback is not given. The
 * web-request handlers are on the bus from OnEnter to OnLeave and do no more than log.
 */
#include "startup/procedure_check_version.h"

#include "engine/log.h"
#include "framework/event/event_component.h"
#include "framework/framework_events.h"
#include "framework/resource/resource_component.h"
#include "startup/game_entry.h"
#include "startup/procedure_events.h"
#include "startup/procedure_preload.h"

namespace zorvek {

void ProcedureCheckVersion::OnEnter(framework::ProcedureOwner& /*procedureOwner*/) {
    m_InitResourcesComplete = false;
    SetEventHandlers(true);
    // The flag is cleared before this call, so a completion reported from inside it is not wiped.
    // The callback captures this, so the procedure has to outlive the initialisation.
    GameEntry::Resource()->InitResources([this] { OnResourceInitComplete(); });
}

void ProcedureCheckVersion::OnUpdate(framework::ProcedureOwner& procedureOwner, float /*elapseSeconds*/,
                                     float /*realElapseSeconds*/) {
    if (m_InitResourcesComplete) ChangeState<ProcedurePreload>(procedureOwner);
}

void ProcedureCheckVersion::OnLeave(framework::ProcedureOwner& /*procedureOwner*/, bool /*isShutdown*/) {
    SetEventHandlers(false);
}

void ProcedureCheckVersion::SetEventHandlers(bool subscribe) {
    framework::EventComponent* events = GameEntry::Event();
    SetSubscribed(events, framework::WebRequestSuccessEventArgs::EventId,
                  framework::EventHandler(this, &ProcedureCheckVersion::OnWebRequestSuccess), subscribe);
    SetSubscribed(events, framework::WebRequestFailureEventArgs::EventId,
                  framework::EventHandler(this, &ProcedureCheckVersion::OnWebRequestFailure), subscribe);
}

void ProcedureCheckVersion::OnResourceInitComplete() {
    m_InitResourcesComplete = true;
    engine::Log::Info("Init resources complete.");
}

void ProcedureCheckVersion::OnWebRequestSuccess(const void* /*sender*/, const framework::GameEventArgs& e) {
    const auto* reply = EventArgsAs<framework::WebRequestSuccessEventArgs>(e);
    // The user data must hold a ProcedureCheckVersion* with exactly this address; a const or
    // base-class pointer in the std::any would not match.
    if (reply == nullptr || !IsUserDataOf(reply->UserData, this)) return;
    engine::Log::Info("Check version reply from '{0}' is not used: this build compares no versions.",
                      reply->WebRequestUri);
}

void ProcedureCheckVersion::OnWebRequestFailure(const void* /*sender*/, const framework::GameEventArgs& e) {
    const auto* failure = EventArgsAs<framework::WebRequestFailureEventArgs>(e);
    if (failure == nullptr || !IsUserDataOf(failure->UserData, this)) return;
    engine::Log::Warning("Check version failure, error message '{0}'.", failure->ErrorMessage);
}

}  // namespace zorvek
