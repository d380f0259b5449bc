// The state-machine module: owns named state machines and updates them every frame.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/log.h"
#include "framework/framework_component.h"
#include "framework/fsm/fsm.h"
#include "framework/fsm/fsm_base.h"

namespace framework {

class FsmComponent final : public FrameworkComponent {
  public:
    FsmComponent() = default;
    ~FsmComponent() override;

    // Creates a machine (its states' OnInit run now). Null, with an error logged, when the name is
    // taken.
    template <typename Owner>
    Fsm<Owner>* CreateFsm(std::string name, Owner& owner,
                          std::vector<std::unique_ptr<FsmState<Owner>>> states) {
        if (HasFsm(name)) {
            engine::Log::Error("Already exist FSM '{0}'.", name);
            return nullptr;
        }
        auto fsm = std::make_unique<Fsm<Owner>>(std::move(name), owner, std::move(states));
        Fsm<Owner>* created = fsm.get();
        m_Fsms.push_back(std::move(fsm));
        return created;
    }

    std::size_t Count() const;
    bool HasFsm(std::string_view name) const;
    FsmBase* GetFsm(std::string_view name) const;
    // Shuts the machine down and removes it; false when there is none of that name. A machine
    // removed while the module updates is freed once that update ends.
    bool DestroyFsm(std::string_view name);

    void Update(float elapseSeconds, float realElapseSeconds) override;
    // Shuts down and removes every machine.
    void Shutdown() override;

  private:
    void Collect();

    std::vector<std::unique_ptr<FsmBase>> m_Fsms;
    bool m_Updating = false;
};

}  // namespace framework
