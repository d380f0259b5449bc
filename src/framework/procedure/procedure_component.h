// The procedure module: the one state machine that runs the game's procedures from launch on.
#pragma once

#include <memory>
#include <optional>
#include <typeindex>
#include <typeinfo>
#include <vector>

#include "framework/framework_component.h"
#include "framework/procedure/procedure_base.h"

namespace framework {

// Register every procedure and name the entrance, then Start: every procedure's OnInit runs (in
// registration order), then the entrance is entered. Each entered procedure writes a trace line
// {"kind":"procedure","name":CLASS}.
class ProcedureComponent final : public FrameworkComponent {
  public:
    ProcedureComponent() = default;
    ~ProcedureComponent() override;

    // Before Start only; later additions are refused with an error.
    void AddProcedure(std::unique_ptr<ProcedureBase> procedure);
    void SetEntranceProcedure(std::type_index type) { m_Entrance = type; }
    template <typename T>
    void SetEntranceProcedure() {
        SetEntranceProcedure(std::type_index(typeid(T)));
    }

    // False, with an error logged, when already started or when the entrance is missing.
    bool Start();
    bool IsRunning() const { return m_Fsm != nullptr && m_Fsm->IsRunning(); }

    // Forwards the frame's game and real elapsed seconds to the current procedure.
    void Update(float elapseSeconds, float realElapseSeconds) override;
    // Leaves the current procedure (isShutdown true) and destroys them all; once only.
    void Shutdown() override;

    ProcedureBase* CurrentProcedure() const;
    // Game seconds spent in the current procedure; 0 when none.
    float CurrentProcedureTime() const { return m_Fsm != nullptr ? m_Fsm->CurrentStateTime() : 0.0f; }

    // The procedure of class T, registered or running; null when none.
    template <typename T>
    T* GetProcedure() const {
        return static_cast<T*>(Find(std::type_index(typeid(T))));
    }
    template <typename T>
    bool HasProcedure() const {
        return GetProcedure<T>() != nullptr;
    }

    // The running machine (its data is the procedure data); null before Start.
    ProcedureOwner* ProcedureFsm() const { return m_Fsm.get(); }

  private:
    ProcedureBase* Find(std::type_index type) const;

    std::vector<std::unique_ptr<ProcedureBase>> m_Pending;
    std::optional<std::type_index> m_Entrance;
    std::unique_ptr<ProcedureOwner> m_Fsm;
};

}  // namespace framework
