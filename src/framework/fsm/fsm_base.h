// What every state machine offers regardless of its owner type: name, running state, named data.
#pragma once

#include <any>
#include <cstddef>
#include <map>
#include <string>
#include <string_view>

namespace framework {

class FsmBase {
  public:
    explicit FsmBase(std::string name) : m_Name(std::move(name)) {}
    FsmBase(const FsmBase&) = delete;
    FsmBase& operator=(const FsmBase&) = delete;
    virtual ~FsmBase() = default;

    const std::string& Name() const { return m_Name; }

    virtual std::size_t StateCount() const = 0;
    // A state is current (started and not shut down).
    virtual bool IsRunning() const = 0;
    virtual bool IsDestroyed() const = 0;
    // Class name of the current state, empty when none.
    virtual std::string CurrentStateName() const = 0;
    // Game seconds spent in the current state.
    virtual float CurrentStateTime() const = 0;

    virtual void Update(float elapseSeconds, float realElapseSeconds) = 0;
    // Leaves the current state (isShutdown true) and destroys every state; once only.
    virtual void Shutdown() = 0;

    // Data shared by the states, by name (e.g. "NextSceneId"). Plain values or Var boxes.
    bool HasData(std::string_view name) const;
    // Empty when there is no data of that name.
    std::any GetData(std::string_view name) const;
    void SetData(std::string_view name, std::any data);
    bool RemoveData(std::string_view name);

  private:
    std::string m_Name;
    std::map<std::string, std::any, std::less<>> m_Datas;
};

}  // namespace framework
