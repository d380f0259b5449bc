/*
 * Collects procedures in a pending list, then hands them all to one state machine and forwards
 * frames to it. Whether m_Fsm exists separates the two phases: before Start, additions go to
 * m_Pending and lookups scan it; afterwards additions are refused and lookups ask the machine.
 */
#include "framework/procedure/procedure_component.h"

#include <utility>

#include "engine/log.h"
#include "engine/trace.h"
#include "framework/fsm/type_name.h"

namespace framework {

ProcedureComponent::~ProcedureComponent() {
    Shutdown();
}

void ProcedureComponent::AddProcedure(std::unique_ptr<ProcedureBase> procedure) {
    if (procedure == nullptr) return;
    if (m_Fsm != nullptr) {
        // typeid on a reference to a polymorphic object gives its derived class; on the pointer it
        // would give just the pointer's type.
        const ProcedureBase& refused = *procedure;
        engine::Log::Error("Can not add procedure '{0}' after the procedures have started.",
                           ShortTypeName(typeid(refused)));
        return;
    }
    m_Pending.push_back(std::move(procedure));
}

bool ProcedureComponent::Start() {
    if (m_Fsm != nullptr) {
        engine::Log::Error("Procedures have already started.");
        return false;
    }
    // Checked before anything is moved, so a refused Start leaves m_Pending intact and can be
    // tried again once the entrance is registered.
    if (!m_Entrance || Find(*m_Entrance) == nullptr) {
        engine::Log::Error("Entrance procedure '{0}' is not registered.",
                           m_Entrance ? ShortTypeName(*m_Entrance) : std::string("<None>"));
        return false;
    }
    std::vector<std::unique_ptr<FsmState<ProcedureComponent>>> states;
    states.reserve(m_Pending.size());
    for (auto& procedure : m_Pending) states.push_back(std::move(procedure));
    m_Pending.clear();
    m_Fsm = std::make_unique<ProcedureOwner>("Procedure", *this, std::move(states));
    // Set before the machine starts, so that entering the entrance is traced too.
    m_Fsm->SetStateObserver([](const FsmState<ProcedureComponent>& procedure) {
        engine::Trace::Emit("procedure", {{"name", ShortTypeName(typeid(procedure))}});
    });
    return m_Fsm->Start(*m_Entrance);
}

void ProcedureComponent::Update(float elapseSeconds, float realElapseSeconds) {
    if (m_Fsm != nullptr) m_Fsm->Update(elapseSeconds, realElapseSeconds);
}

void ProcedureComponent::Shutdown() {
    // The machine object is kept, so AddProcedure and Start still refuse after a shutdown.
    if (m_Fsm != nullptr) m_Fsm->Shutdown();
}

ProcedureBase* ProcedureComponent::CurrentProcedure() const {
    return m_Fsm != nullptr ? static_cast<ProcedureBase*>(m_Fsm->CurrentState()) : nullptr;
}

ProcedureBase* ProcedureComponent::Find(std::type_index type) const {
    if (m_Fsm != nullptr) return static_cast<ProcedureBase*>(m_Fsm->GetState(type));
    for (const auto& procedure : m_Pending) {
        const ProcedureBase& pending = *procedure;
        if (std::type_index(typeid(pending)) == type) return procedure.get();
    }
    return nullptr;
}

}  // namespace framework
