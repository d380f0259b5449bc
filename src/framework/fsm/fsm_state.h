// Base of one state of a Fsm<Owner>: lifecycle hooks and the way to change to another state.
#pragma once

#include <type_traits>
#include <typeindex>
#include <typeinfo>

namespace framework {

template <typename Owner>
class Fsm;

template <typename Owner>
class FsmState {
  public:
    FsmState(const FsmState&) = delete;
    FsmState& operator=(const FsmState&) = delete;
    virtual ~FsmState() = default;

  protected:
    FsmState() = default;

    // Once, when the state machine is created.
    virtual void OnInit(Fsm<Owner>& /*fsm*/) {}
    // Each time the state becomes current.
    virtual void OnEnter(Fsm<Owner>& /*fsm*/) {}
    // Each frame while current.
    virtual void OnUpdate(Fsm<Owner>& /*fsm*/, float /*elapseSeconds*/, float /*realElapseSeconds*/) {}
    // When another state takes over (isShutdown false) or the machine shuts down (true).
    virtual void OnLeave(Fsm<Owner>& /*fsm*/, bool /*isShutdown*/) {}
    // Once, when the state machine is shut down.
    virtual void OnDestroy(Fsm<Owner>& /*fsm*/) {}

    // Leaves this state and enters T within this call.
    template <typename T>
    void ChangeState(Fsm<Owner>& fsm) {
        static_assert(std::is_base_of_v<FsmState, T>, "T must be a state of this machine");
        fsm.ChangeState(std::type_index(typeid(T)));
    }

  private:
    friend class Fsm<Owner>;
};

}  // namespace framework
