/*
 * Drives state machines through start, update, state change and shutdown, and compares the hook
 * order with a log kept in the owner object. The states share that owner: the test sets a flag in
 * it, and the running state answers by changing state inside its own update. Further tests cover
 * refused calls, named data, a module whose machine destroys itself while being updated, and the
 * shortening of type names.
 */
#include "framework/fsm/fsm.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "framework/fsm/fsm_component.h"
#include "framework/fsm/type_name.h"
#include "framework/variable/variable_any.h"
#include "support/log_capture.h"

namespace {

using zorvek::test::LogCapture;

using framework::Fsm;
using framework::FsmState;

struct Owner {
    std::vector<std::string> log;
    // When set, the current state changes to the other one in its next update.
    bool advance = false;
};

// Writes each hook to the owner's log as "name.hook" and, on request, changes to Next from inside
// OnUpdate.
template <typename Next>
class LoggingState : public FsmState<Owner> {
  public:
    explicit LoggingState(std::string name) : m_Name(std::move(name)) {}

  protected:
    void OnInit(Fsm<Owner>& fsm) override { Log(fsm, "Init"); }
    void OnEnter(Fsm<Owner>& fsm) override { Log(fsm, "Enter"); }
    void OnUpdate(Fsm<Owner>& fsm, float elapse, float realElapse) override {
        Log(fsm, "Update " + std::to_string(elapse) + "/" + std::to_string(realElapse));
        if (fsm.GetOwner().advance) {
            // Cleared before the change, otherwise the next state would change again in its own
            // first update.
            fsm.GetOwner().advance = false;
            ChangeState<Next>(fsm);
            // Its place in the log shows whether leave and enter ran inside ChangeState. This
            // state is no longer the current one after a successful change, but its object must
            // still be alive here.
            Log(fsm, "after ChangeState");
        }
    }
    void OnLeave(Fsm<Owner>& fsm, bool isShutdown) override {
        Log(fsm, isShutdown ? "Leave shutdown" : "Leave");
    }
    void OnDestroy(Fsm<Owner>& fsm) override { Log(fsm, "Destroy"); }

  private:
    void Log(Fsm<Owner>& fsm, const std::string& what) { fsm.GetOwner().log.push_back(m_Name + "." + what); }
    std::string m_Name;
};

// A declaration is enough, since the base takes the next state only as a template argument. This
// lets the two states name each other.
class StateB;
class StateA : public LoggingState<StateB> {
  public:
    StateA() : LoggingState("A") {}
};
class StateB : public LoggingState<StateA> {
  public:
    StateB() : LoggingState("B") {}
};
// Not passed to MakeStates by any test, so it serves as a target that the machine can not find.
class Unregistered : public LoggingState<StateA> {
  public:
    Unregistered() : LoggingState("U") {}
};
class AToUnregistered : public LoggingState<Unregistered> {
  public:
    AToUnregistered() : LoggingState("X") {}
};

// Builds the list with push_back because unique_ptr can not be copied out of an initializer list.
// The comma fold keeps the order of the arguments, which is also the order of the Init and Destroy
// calls.
template <typename... States>
std::vector<std::unique_ptr<FsmState<Owner>>> MakeStates() {
    std::vector<std::unique_ptr<FsmState<Owner>>> states;
    (states.push_back(std::make_unique<States>()), ...);
    return states;
}

TEST(FsmTest, HooksRunInLifecycleOrderAndChangeStateTakesEffectInTheSameCall) {
    Owner owner;
    {
        Fsm<Owner> fsm("Test", owner, MakeStates<StateA, StateB>());
        EXPECT_EQ(owner.log, (std::vector<std::string>{"A.Init", "B.Init"}));
        EXPECT_FALSE(fsm.IsRunning());
        fsm.Update(1.0f, 1.0f);  // not started: nothing

        ASSERT_TRUE(fsm.Start<StateA>());
        fsm.Update(0.5f, 0.25f);
        // State time adds up the first argument of Update, 0.5, and not the second, 0.25.
        EXPECT_FLOAT_EQ(fsm.CurrentStateTime(), 0.5f);
        owner.advance = true;
        fsm.Update(0.5f, 0.25f);
        EXPECT_EQ(fsm.CurrentState(), fsm.GetState<StateB>());
        EXPECT_EQ(fsm.CurrentStateName(), "StateB");
        // The update that caused the change also passed 0.5, but none of it counts for the state
        // just entered.
        EXPECT_FLOAT_EQ(fsm.CurrentStateTime(), 0.0f);

        fsm.Shutdown();
        // A second shutdown, and later the destructor, must add nothing: the expected log holds
        // one "Leave shutdown" and one Destroy per state.
        fsm.Shutdown();
        EXPECT_FALSE(fsm.IsRunning());
        EXPECT_FALSE(fsm.Start<StateA>());
    }
    // The second A.Update triggers the change, so A.Leave and B.Enter stand between it and
    // "A.after ChangeState".
    EXPECT_EQ(owner.log, (std::vector<std::string>{"A.Init", "B.Init", "A.Enter",
                                                   "A.Update 0.500000/0.250000", "A.Update 0.500000/0.250000",
                                                   "A.Leave", "B.Enter", "A.after ChangeState",
                                                   "B.Leave shutdown", "A.Destroy", "B.Destroy"}));
}

TEST(FsmTest, MisuseIsLoggedAndChangesNothing) {
    LogCapture log;
    Owner owner;
    auto states = MakeStates<AToUnregistered, StateB>();
    states.push_back(std::make_unique<StateB>());  // a second StateB is dropped
    states.push_back(nullptr);
    Fsm<Owner> fsm("Test", owner, std::move(states));
    // Four entries went in. The repeated StateB is dropped with an error and the null without one,
    // as the expected log lines below show.
    EXPECT_EQ(fsm.StateCount(), 2u);

    EXPECT_FALSE(fsm.Start<Unregistered>());
    EXPECT_FALSE(fsm.IsRunning());
    ASSERT_TRUE(fsm.Start<AToUnregistered>());
    // StateB is registered, so the refusal comes only from the machine already running.
    EXPECT_FALSE(fsm.Start<StateB>());
    owner.advance = true;
    fsm.Update(0.1f, 0.1f);
    // A failed change keeps the current state, and its update carries on after the call.
    EXPECT_EQ(fsm.CurrentState(), fsm.GetState<AToUnregistered>());
    EXPECT_EQ(owner.log.back(), "X.after ChangeState");
    EXPECT_EQ(log.lines,
              (std::vector<std::string>{
                  "error:FSM 'Test' already has a state 'StateB'.",
                  "error:FSM 'Test' can not start state 'Unregistered' which does not exist.",
                  "error:FSM 'Test' can not start: it is already running.",
                  "error:FSM 'Test' can not change state to 'Unregistered' which does not exist."}));
}

TEST(FsmTest, DataIsKeptByNameInAnyForm) {
    Owner owner;
    Fsm<Owner> fsm("Test", owner, MakeStates<StateA>());
    // Values can be given as a variable object or as a plain int, and ReadInt32 reads both forms.
    fsm.SetData("NextSceneId", framework::VarInt32(3));
    fsm.SetData("GameMode", 1);
    EXPECT_EQ(framework::ReadInt32(fsm.GetData("NextSceneId")), 3);
    EXPECT_EQ(framework::ReadInt32(fsm.GetData("GameMode")), 1);
    // Setting an existing name replaces its value.
    fsm.SetData("GameMode", 2);
    EXPECT_EQ(framework::ReadInt32(fsm.GetData("GameMode")), 2);
    EXPECT_TRUE(fsm.RemoveData("GameMode"));
    EXPECT_FALSE(fsm.RemoveData("GameMode"));
    EXPECT_FALSE(fsm.HasData("GameMode"));
    EXPECT_FALSE(fsm.GetData("chooseZXAngle").has_value());
}

// Destroys its own machine from its update, through the module.
class SelfDestroying : public FsmState<framework::FsmComponent> {
  protected:
    // The owner is the module itself, which is how the hook reaches DestroyFsm. The increment
    // afterwards writes to this object, so the state has to outlive the DestroyFsm call made from
    // its own update.
    void OnUpdate(Fsm<framework::FsmComponent>& fsm, float, float) override {
        fsm.GetOwner().DestroyFsm(fsm.Name());
        ++updates;
    }

  public:
    int updates = 0;
};

TEST(FsmComponentTest, OwnsNamedMachinesAndSurvivesAMachineDestroyingItself) {
    LogCapture log;
    framework::FsmComponent module;
    Owner owner;
    std::vector<std::unique_ptr<FsmState<framework::FsmComponent>>> states;
    states.push_back(std::make_unique<SelfDestroying>());
    auto* doomed = module.CreateFsm("doomed", module, std::move(states));
    auto* steady = module.CreateFsm("steady", owner, MakeStates<StateA>());
    ASSERT_NE(doomed, nullptr);
    ASSERT_NE(steady, nullptr);
    // The name alone decides: a different set of states does not make it a new machine.
    EXPECT_EQ(module.CreateFsm("steady", owner, MakeStates<StateB>()), nullptr);
    EXPECT_EQ(log.lines, (std::vector<std::string>{"error:Already exist FSM 'steady'."}));
    doomed->Start<SelfDestroying>();
    steady->Start<StateA>();

    // One update must both drop the first machine and still reach the second, so removal during
    // the loop may not skip a neighbour.
    module.Update(0.1f, 0.1f);
    EXPECT_FALSE(module.HasFsm("doomed"));
    EXPECT_EQ(module.Count(), 1u);
    EXPECT_EQ(owner.log.back(), "A.Update 0.100000/0.100000");
    EXPECT_FALSE(module.DestroyFsm("doomed"));

    module.Shutdown();
    EXPECT_EQ(module.Count(), 0u);
    // Module shutdown also shuts down the machines it still owns, down to their Destroy hooks.
    EXPECT_EQ(owner.log.back(), "A.Destroy");
}

}  // namespace

namespace outer::inner {
struct Named {};
template <typename T>
struct Box {};
}  // namespace outer::inner

// Only the qualifier before the outermost name is cut. Box<outer::inner::Named> loses its own
// namespace but keeps the one inside the angle brackets.
TEST(ShortTypeNameTest, DropsNamespacesOutsideTemplateArguments) {
    EXPECT_EQ(framework::ShortTypeName(typeid(outer::inner::Named)), "Named");
    EXPECT_EQ(framework::ShortTypeName(typeid(outer::inner::Box<outer::inner::Named>)),
              "Box<outer::inner::Named>");
    EXPECT_EQ(framework::ShortTypeName(typeid(int)), "int");
}
