/*
 * Runs procedures through registration, start, updates and shutdown, and compares their hook order
 * with a global log. The first procedure moves on to the second in its first update, and the
 * second stays until shutdown. The fixture also collects the engine's trace lines, which show the
 * procedures entered.
 */
#include "framework/procedure/procedure_component.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/trace.h"
#include "support/log_capture.h"

namespace {

using zorvek::test::LogCapture;

using framework::ProcedureBase;
using framework::ProcedureComponent;
using framework::ProcedureOwner;

// Shared by both procedure types and by every test of the fixture, so SetUp clears it.
std::vector<std::string> g_Log;

// Declared early because each class passes itself or the other to its base, where an incomplete
// type is enough.
class ProcedureFirst;
class ProcedureSecond;

// Moves on to Next in its first update, when Next is not itself.
template <typename Self, typename Next>
class LoggingProcedure : public ProcedureBase {
  protected:
    void OnInit(ProcedureOwner&) override { g_Log.push_back(Name() + ".Init"); }
    void OnEnter(ProcedureOwner&) override { g_Log.push_back(Name() + ".Enter"); }
    void OnUpdate(ProcedureOwner& owner, float elapse, float realElapse) override {
        g_Log.push_back(Name() + ".Update " + std::to_string(elapse) + "/" + std::to_string(realElapse));
        // For a procedure that names itself as Next the call is not even compiled, so it stays
        // current.
        if constexpr (!std::is_same_v<Self, Next>) ChangeState<Next>(owner);
    }
    void OnLeave(ProcedureOwner&, bool isShutdown) override {
        g_Log.push_back(Name() + (isShutdown ? ".Leave shutdown" : ".Leave"));
    }
    void OnDestroy(ProcedureOwner&) override { g_Log.push_back(Name() + ".Destroy"); }

  private:
    // Works for exactly two types: whatever is not ProcedureFirst is reported as "Second".
    static std::string Name() { return std::is_same_v<Self, ProcedureFirst> ? "First" : "Second"; }
};

class ProcedureFirst : public LoggingProcedure<ProcedureFirst, ProcedureSecond> {};
class ProcedureSecond : public LoggingProcedure<ProcedureSecond, ProcedureSecond> {};

class ProcedureTest : public ::testing::Test {
  protected:
    void SetUp() override {
        g_Log.clear();
        engine::Trace::OpenSink([this](const std::string& line) { trace.push_back(line); });
    }
    // The sink holds a pointer to this fixture, so it has to be closed before the fixture is
    // destroyed.
    void TearDown() override { engine::Trace::Close(); }
    std::vector<std::string> trace;
};

TEST_F(ProcedureTest, StartInitsAllThenEntersTheEntranceAndUpdatesForwardTimes) {
    ProcedureComponent procedures;
    procedures.AddProcedure(std::make_unique<ProcedureFirst>());
    procedures.AddProcedure(std::make_unique<ProcedureSecond>());
    procedures.SetEntranceProcedure<ProcedureFirst>();
    EXPECT_TRUE(procedures.HasProcedure<ProcedureSecond>());
    // Setting the entrance only records the choice; nothing is current until Start.
    EXPECT_EQ(procedures.CurrentProcedure(), nullptr);

    ASSERT_TRUE(procedures.Start());
    EXPECT_EQ(procedures.CurrentProcedure(), procedures.GetProcedure<ProcedureFirst>());
    procedures.Update(0.5f, 0.25f);
    // The change takes effect within the same Update call, but the new procedure gets its first
    // update only in the next one.
    EXPECT_EQ(procedures.CurrentProcedure(), procedures.GetProcedure<ProcedureSecond>());
    procedures.Update(0.5f, 0.25f);
    // Second was entered during the first update, so it has counted 0.5 and not 1.0.
    EXPECT_FLOAT_EQ(procedures.CurrentProcedureTime(), 0.5f);
    procedures.Shutdown();
    EXPECT_FALSE(procedures.IsRunning());

    // Init runs for all procedures, in the order they were added, before any is entered. Destroy
    // follows that same order.
    EXPECT_EQ(g_Log, (std::vector<std::string>{"First.Init", "Second.Init", "First.Enter",
                                               "First.Update 0.500000/0.250000", "First.Leave",
                                               "Second.Enter", "Second.Update 0.500000/0.250000",
                                               "Second.Leave shutdown", "First.Destroy", "Second.Destroy"}));
    // One line for each procedure entered, and none for leaving or shutdown. No frame is advanced
    // here, so both carry frame 0.
    EXPECT_EQ(trace,
              (std::vector<std::string>{R"({"frame":0,"kind":"procedure","name":"ProcedureFirst"})",
                                        R"({"frame":0,"kind":"procedure","name":"ProcedureSecond"})"}));
}

TEST_F(ProcedureTest, StartNeedsARegisteredEntranceAndHappensOnce) {
    LogCapture log;
    ProcedureComponent procedures;
    procedures.AddProcedure(std::make_unique<ProcedureSecond>());
    // Fails because no entrance was chosen; the next attempt fails because the chosen one was not
    // added.
    EXPECT_FALSE(procedures.Start());
    procedures.SetEntranceProcedure<ProcedureFirst>();
    EXPECT_FALSE(procedures.Start());
    procedures.SetEntranceProcedure<ProcedureSecond>();
    // Earlier failures do not block a later start once the entrance is valid.
    EXPECT_TRUE(procedures.Start());
    EXPECT_FALSE(procedures.Start());
    procedures.AddProcedure(std::make_unique<ProcedureFirst>());
    // The late procedure is refused, so it can not be found afterwards.
    EXPECT_FALSE(procedures.HasProcedure<ProcedureFirst>());
    EXPECT_EQ(log.lines,
              (std::vector<std::string>{
                  "error:Entrance procedure '<None>' is not registered.",
                  "error:Entrance procedure 'ProcedureFirst' is not registered.",
                  "error:Procedures have already started.",
                  "error:Can not add procedure 'ProcedureFirst' after the procedures have started."}));
}

}  // namespace
