// A finite state machine over states of one owner type; exactly one state is current while running.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <typeindex>
#include <typeinfo>
#include <utility>
#include <vector>

#include "engine/log.h"
#include "framework/fsm/fsm_base.h"
#include "framework/fsm/fsm_state.h"
#include "framework/fsm/type_name.h"

namespace framework {

// States are told apart by their class: one instance per class. Creating the machine calls every
// state's OnInit in the given order; Start enters the first state; Shutdown leaves the current
// one and calls every OnDestroy. Failures (unknown state, start twice, change while stopped) are
// logged as errors and change nothing.
template <typename Owner>
class Fsm final : public FsmBase {
  public:
    using State = FsmState<Owner>;
    // Told about every state that becomes current, just before its OnEnter.
    using StateObserver = std::function<void(const State& state)>;

    Fsm(std::string name, Owner& owner, std::vector<std::unique_ptr<State>> states)
        : FsmBase(std::move(name)), m_Owner(&owner) {
        for (auto& state : states) {
            if (state == nullptr) continue;
            if (GetState(std::type_index(typeid(*state))) != nullptr) {
                engine::Log::Error("FSM '{0}' already has a state '{1}'.", Name(),
                                   ShortTypeName(typeid(*state)));
                continue;
            }
            m_States.push_back(std::move(state));
        }
        for (auto& state : m_States) state->OnInit(*this);
    }
    ~Fsm() override { Shutdown(); }

    Owner& GetOwner() const { return *m_Owner; }

    std::size_t StateCount() const override { return m_States.size(); }
    bool IsRunning() const override { return m_Current != nullptr; }
    bool IsDestroyed() const override { return m_Destroyed; }
    State* CurrentState() const { return m_Current; }
    std::string CurrentStateName() const override {
        return m_Current != nullptr ? ShortTypeName(typeid(*m_Current)) : std::string();
    }
    float CurrentStateTime() const override { return m_CurrentStateTime; }

    State* GetState(std::type_index type) const {
        for (const auto& state : m_States) {
            if (std::type_index(typeid(*state)) == type) return state.get();
        }
        return nullptr;
    }
    template <typename T>
    T* GetState() const {
        return static_cast<T*>(GetState(std::type_index(typeid(T))));
    }
    template <typename T>
    bool HasState() const {
        return GetState<T>() != nullptr;
    }

    void SetStateObserver(StateObserver observer) { m_Observer = std::move(observer); }

    bool Start(std::type_index type) {
        if (m_Destroyed || m_Current != nullptr) {
            engine::Log::Error("FSM '{0}' can not start: it is {1}.", Name(),
                               m_Destroyed ? "shut down" : "already running");
            return false;
        }
        State* state = GetState(type);
        if (state == nullptr) {
            engine::Log::Error("FSM '{0}' can not start state '{1}' which does not exist.", Name(),
                               ShortTypeName(type));
            return false;
        }
        Enter(*state);
        return true;
    }
    template <typename T>
    bool Start() {
        return Start(std::type_index(typeid(T)));
    }

    void Update(float elapseSeconds, float realElapseSeconds) override {
        if (m_Current == nullptr) return;
        m_CurrentStateTime += elapseSeconds;
        m_Current->OnUpdate(*this, elapseSeconds, realElapseSeconds);
    }

    void Shutdown() override {
        if (m_Destroyed) return;
        m_Destroyed = true;
        if (State* leaving = std::exchange(m_Current, nullptr)) leaving->OnLeave(*this, true);
        m_CurrentStateTime = 0.0f;
        // The states stay alive until the machine is destroyed, so a hook that shut the machine
        // down can still return into its own object.
        for (auto& state : m_States) state->OnDestroy(*this);
    }

  private:
    friend class FsmState<Owner>;

    void ChangeState(std::type_index type) {
        if (m_Current == nullptr) {
            engine::Log::Error("FSM '{0}' can not change state to '{1}': it is not running.", Name(),
                               ShortTypeName(type));
            return;
        }
        State* next = GetState(type);
        if (next == nullptr) {
            engine::Log::Error("FSM '{0}' can not change state to '{1}' which does not exist.", Name(),
                               ShortTypeName(type));
            return;
        }
        m_Current->OnLeave(*this, false);
        Enter(*next);
    }

    void Enter(State& state) {
        m_CurrentStateTime = 0.0f;
        m_Current = &state;
        if (m_Observer) m_Observer(state);
        state.OnEnter(*this);
    }

    Owner* m_Owner = nullptr;
    std::vector<std::unique_ptr<State>> m_States;
    State* m_Current = nullptr;
    float m_CurrentStateTime = 0.0f;
    bool m_Destroyed = false;
    StateObserver m_Observer;
};

}  // namespace framework
