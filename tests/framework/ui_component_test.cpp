/*
 * Checks the life of UI forms: opening through a template load, depth, cover and pause within a
 * group, closing, reuse and shutdown. OpenUIForm returns a serial id at once; the form appears
 * when resource completes the load in a later frame, or within the call if a closed instance can
 * be reused. The test form and group helper write their hook calls to one shared journal, so
 * comparing it checks which hooks ran and in what order. The fixture sets the helper and registers
 * the form classes before a test adds a group or opens a form.
 */
#include "framework/ui/ui_component.h"

#include <gtest/gtest.h>

#include <any>
#include <string>
#include <vector>

#include "engine/sequence_waits.h"
#include "framework/framework_events.h"
#include "framework_frame_fixture.h"
#include "support/log_capture.h"

namespace {

using zorvek::test::LogCapture;

using framework::OpenUIFormFailureEventArgs;
using framework::OpenUIFormSuccessEventArgs;
using framework::UIComponent;
using framework::UIForm;
using framework::UIFormLogic;
using framework::UIGroupHelperBase;

std::string FormPath(const std::string& name) {
    return "Assets/GameMain/GMResources/UI/UIForms/" + name + ".json";
}

// Never returns by itself: it adds one per step and then waits for the next frame, so it ends only
// when its owner stops it. ticks must stay valid until then.
engine::Sequence CountFrames(int* ticks) {
    while (true) {
        ++*ticks;
        co_await engine::NextFrame{};
    }
}

// Writes every hook call as "<class>#<serial>.<hook>"; counts updates and sequence steps.
class JournalForm : public UIFormLogic {
  public:
    JournalForm(std::vector<std::string>& journal, std::string label)
        : m_Journal(journal), m_Label(std::move(label)) {}

    int updates = 0;
    int sequenceTicks = 0;

  protected:
    void OnInit(const std::any& userData) override {
        // The overrides run the base hook first and record afterwards, so an entry means that the
        // base part is done.
        UIFormLogic::OnInit(userData);
        Write("Init");
    }
    void OnRecycle() override {
        UIFormLogic::OnRecycle();
        Write("Recycle");
    }
    void OnOpen(const std::any& userData) override {
        UIFormLogic::OnOpen(userData);
        Write("Open");
        // Started anew on each opening. The counter is a member, so it lives as long as the form
        // that owns the sequence.
        Sequences().Start(CountFrames(&sequenceTicks));
    }
    void OnClose(bool isShutdown, const std::any& userData) override {
        UIFormLogic::OnClose(isShutdown, userData);
        // Keeps an ordinary close apart from one caused by Shutdown.
        Write(isShutdown ? "Close shutdown" : "Close");
    }
    void OnPause() override {
        UIFormLogic::OnPause();
        Write("Pause");
    }
    void OnResume() override {
        UIFormLogic::OnResume();
        Write("Resume");
    }
    void OnCover() override {
        UIFormLogic::OnCover();
        Write("Cover");
    }
    void OnReveal() override {
        UIFormLogic::OnReveal();
        Write("Reveal");
    }
    void OnRefocus(const std::any& userData) override {
        UIFormLogic::OnRefocus(userData);
        Write("Refocus");
    }
    void OnUpdate(float elapse, float realElapse) override {
        UIFormLogic::OnUpdate(elapse, realElapse);
        // Counted and not journalled, so running frames adds nothing to the expected hook lists.
        ++updates;
    }
    void OnDepthChanged(int uiGroupDepth, int depthInUIGroup) override {
        UIFormLogic::OnDepthChanged(uiGroupDepth, depthInUIGroup);
        Write("Depth " + std::to_string(uiGroupDepth) + "/" + std::to_string(depthInUIGroup));
    }

  private:
    void Write(const std::string& hook) {
        // The serial id is read when the hook runs, so one reused instance shows up as FormA#1 and
        // later as FormA#2.
        m_Journal.push_back(m_Label + "#" + std::to_string(GetUIForm().GetSerialId()) + "." + hook);
    }

    std::vector<std::string>& m_Journal;
    std::string m_Label;
};

class JournalGroupHelper : public UIGroupHelperBase {
  public:
    // SetUIGroupHelper gets just a type, so the journal can't be handed to a constructor. This
    // must be set before a group is created, because the hooks dereference it.
    static inline std::vector<std::string>* s_Journal = nullptr;
    void OnCreate() override { s_Journal->push_back(GetNode().GetName() + ".Create"); }
    void SetDepth(int depth) override {
        s_Journal->push_back(GetNode().GetName() + ".SetDepth " + std::to_string(depth));
    }
};

class UIComponentTest : public FrameworkFrameFixture {
  protected:
    UIComponentTest() {
        JournalGroupHelper::s_Journal = &journal;
        // Set before the tests add their groups, which are then created with this helper.
        ui.SetUIGroupHelper<JournalGroupHelper>();
        for (const char* name : {"FormA", "FormB"}) {
            // The lambda runs later, when a form is made, so name is captured by value; it points
            // to a string literal, which stays valid.
            ui.GetUIFormLogicFactory().Register(name, [this, name](engine::Node& node) -> UIFormLogic& {
                return node.AddComponent<JournalForm>(journal, name);
            });
        }
        // FormA's class is the template's own name; "Popup" names FormB.
        WriteAsset(FormPath("FormA"), R"({"root": {"children": [{"name": "Title"}]}})");
        WriteAsset(FormPath("Popup"),
                   R"({"root": {"components": [{"type": "UIFormLogic", "class": "FormB"}]}})");
        // Puts ui behind the fixture's own modules, so a form opened by resource in a frame gets
        // its first update in that same frame.
        modules.push_back(&ui);
    }
    ~UIComponentTest() override { JournalGroupHelper::s_Journal = nullptr; }

    // The cast to a reference throws if the logic is of another class, so a wrong class fails the
    // test here.
    static JournalForm& Logic(const UIForm& form) { return dynamic_cast<JournalForm&>(form.GetLogic()); }
    std::string FormTrace(const char* op, int id, const std::string& asset) const {
        // ordered_json keeps the keys as written here. The comparison is on text, so the order
        // must match that of the traced lines.
        return nlohmann::ordered_json{{"kind", "form"}, {"op", op}, {"id", id}, {"asset", asset}}.dump();
    }

    std::vector<std::string> journal;
    // Declared after journal and so destroyed before it, since the forms hold a reference to the
    // journal.
    UIComponent ui{resource, event};
    EventRecorder<OpenUIFormSuccessEventArgs> successes{event};
    EventRecorder<OpenUIFormFailureEventArgs> failures{event};
};

TEST_F(UIComponentTest, OpensAfterLoadingAndReusesTheClosedInstanceWithoutNewInit) {
    ASSERT_TRUE(ui.AddUIGroup("Main", 0));
    ASSERT_TRUE(ui.AddUIGroup("Second", 1));
    // The name is taken, so the call is refused and depth 5 does not reach the helper: the journal
    // below has no such entry.
    EXPECT_FALSE(ui.AddUIGroup("Main", 5));
    const std::string asset = FormPath("FormA");

    const int first = ui.OpenUIForm(asset, "Main", 0, false, std::string("hello"));
    EXPECT_EQ(first, 1);
    EXPECT_TRUE(ui.IsLoadingUIForm(first));
    EXPECT_TRUE(ui.IsLoadingUIForm(asset));
    EXPECT_FALSE(ui.HasUIForm(first));
    RunFrames(2);
    EXPECT_FALSE(ui.IsLoadingUIForm(asset));
    UIForm* form = ui.GetUIForm(asset);
    ASSERT_NE(form, nullptr);
    EXPECT_EQ(form, ui.GetUIForm(first));
    EXPECT_EQ(form->GetUIFormAssetName(), asset);
    // The node is a clone named after the template with "(Clone)" added, and it hangs under the
    // node of its group.
    EXPECT_EQ(&form->GetHandle(), ui.GetInstanceRoot().Find("Main/FormA(Clone)"));
    EXPECT_NE(form->GetHandle().Find("Title"), nullptr);
    EXPECT_EQ(ui.GetUIGroup("Main")->UIFormCount(), 1u);
    EXPECT_TRUE(ui.GetUIGroup("Main")->HasUIForm(asset));
    ASSERT_EQ(successes.events.size(), 1u);
    EXPECT_EQ(successes.events[0].SerialId, first);
    EXPECT_EQ(successes.events[0].UIGroupName, "Main");
    EXPECT_EQ(std::any_cast<UIForm*>(successes.events[0].UIForm), form);
    EXPECT_EQ(std::any_cast<std::string>(successes.events[0].UserData), "hello");

    EXPECT_TRUE(ui.CloseUIForm(first));
    EXPECT_FALSE(ui.HasUIForm(first));
    // The pointer can still be used because the closed instance is kept for reuse; it just no
    // longer counts as an open form.
    EXPECT_FALSE(ui.IsValidUIForm(form));
    EXPECT_EQ(ui.GetUIGroup("Main")->UIFormCount(), 0u);
    EXPECT_FALSE(form->GetHandle().IsActiveInHierarchy());

    // The pooled instance opens at once, in another group, without a second init.
    const int second = ui.OpenUIForm(asset, "Second");
    EXPECT_EQ(second, 2);
    // The same instance under a new serial id: ids count requests, not instances. No frame has run
    // since the request.
    EXPECT_EQ(ui.GetUIForm(second), form);
    EXPECT_EQ(form->GetHandle().GetParent(), &ui.GetUIGroup("Second")->GetNode());
    EXPECT_TRUE(form->GetHandle().IsActiveInHierarchy());

    // Init appears once, under id 1, but Open under both ids. Depth reads group depth/place: 0/0
    // in Main, then 1/0 in Second.
    const std::vector<std::string> expected = {
        "Main.Create",     "Main.SetDepth 0", "Second.Create",     "Second.SetDepth 1",
        "FormA#1.Init",    "FormA#1.Open",    "FormA#1.Depth 0/0", "FormA#1.Close",
        "FormA#1.Recycle", "FormA#2.Open",    "FormA#2.Depth 1/0",
    };
    EXPECT_EQ(journal, expected);
    EXPECT_EQ(TraceOf("form"),
              (std::vector<std::string>{FormTrace("open", 1, asset), FormTrace("close", 1, asset),
                                        FormTrace("open", 2, asset)}));
}

TEST_F(UIComponentTest, DepthHookGetsGroupDepthAndPlaceWheneverEitherChanges) {
    ui.AddUIGroup("Third", 2);
    const std::string asset = FormPath("FormA");
    // One asset opened three times gives three instances with ids 1 to 3, at places 0 to 2.
    for (int i = 0; i < 3; ++i) ui.OpenUIForm(asset, "Third");
    RunFrames(1);
    ASSERT_EQ(ui.GetUIForms(asset).size(), 3u);
    EXPECT_EQ(ui.GetUIForm(3)->GetDepthInUIGroup(), 2);

    ui.CloseUIForm(2);
    EXPECT_EQ(ui.GetUIForm(3)->GetDepthInUIGroup(), 1);
    // Forms 1 and 3 are left. Refocusing 1 lifts it from place 0 to 1, and 3 drops from 1 to 0.
    ui.RefocusUIForm(*ui.GetUIForm(1));
    EXPECT_EQ(ui.GetUIGroup("Third")->GetCurrentUIForm(), ui.GetUIForm(1));
    // The places stay, but the group depth is part of what the hook reports, so both forms are
    // told again.
    ui.GetUIGroup("Third")->SetDepth(3);

    // Within one change the group works from the top form down: a new form gets its Depth before
    // the one below gets Cover, and after Refocus the new top is handled before the form it now
    // covers.
    const std::vector<std::string> expected = {
        "Third.Create",
        "Third.SetDepth 2",
        "FormA#1.Init",
        "FormA#1.Open",
        "FormA#1.Depth 2/0",
        "FormA#2.Init",
        "FormA#2.Open",
        "FormA#2.Depth 2/1",
        "FormA#1.Cover",
        "FormA#3.Init",
        "FormA#3.Open",
        "FormA#3.Depth 2/2",
        "FormA#2.Cover",
        // Closing the middle form moves the top one down; the bottom one keeps its place.
        "FormA#2.Close",
        "FormA#2.Recycle",
        "FormA#3.Depth 2/1",
        "FormA#1.Refocus",
        "FormA#1.Depth 2/1",
        "FormA#1.Reveal",
        "FormA#3.Depth 2/0",
        "FormA#3.Cover",
        "Third.SetDepth 3",
        "FormA#1.Depth 3/1",
        "FormA#3.Depth 3/0",
    };
    EXPECT_EQ(journal, expected);
}

TEST_F(UIComponentTest, PauseCoveredFormPausesEverythingBelowUntilItCloses) {
    ui.AddUIGroup("Main", 0);
    const std::string plain = FormPath("FormA");
    const int bottom = ui.OpenUIForm(plain, "Main");
    // The last argument makes this form pause those below it. The form on top is opened without
    // it, so the popup is covered but keeps running.
    const int pausing = ui.OpenUIForm(FormPath("Popup"), "Main", 0, true);
    const int top = ui.OpenUIForm(plain, "Main");
    RunFrames(1);
    // Drops the entries of the openings, so the final list holds only what closing causes.
    journal.clear();
    JournalForm& bottomLogic = Logic(*ui.GetUIForm(bottom));
    JournalForm& pausingLogic = Logic(*ui.GetUIForm(pausing));
    // Taken after the opening frame, so the checks compare growth over the next three frames: 0
    // for the paused form, 3 for the popup.
    const int bottomUpdates = bottomLogic.updates;
    const int pausingUpdates = pausingLogic.updates;
    RunFrames(3);
    EXPECT_EQ(bottomLogic.updates, bottomUpdates);
    EXPECT_EQ(pausingLogic.updates, pausingUpdates + 3);
    // A paused form has its own node switched off, while one that is merely covered stays on.
    EXPECT_FALSE(ui.GetUIForm(bottom)->GetHandle().IsActiveSelf());
    EXPECT_TRUE(ui.GetUIForm(pausing)->GetHandle().IsActiveSelf());

    ui.CloseUIForm(top);
    // The popup was the only form that pauses, so bottom is released now and gets Resume before
    // Reveal.
    ui.CloseUIForm(pausing);
    EXPECT_TRUE(ui.GetUIForm(bottom)->GetHandle().IsActiveSelf());
    RunFrames(1);
    EXPECT_EQ(bottomLogic.updates, bottomUpdates + 1);

    const std::vector<std::string> expected = {
        "FormA#3.Close",   "FormA#3.Recycle", "FormB#2.Reveal", "FormB#2.Close",
        "FormB#2.Recycle", "FormA#1.Resume",  "FormA#1.Reveal",
    };
    EXPECT_EQ(journal, expected);
}

TEST_F(UIComponentTest, OpeningFormsInOneFramePausesTheCoveredOnesInOrder) {
    ui.AddUIGroup("Main", 0);
    ui.OpenUIForm(FormPath("FormA"), "Main");
    ui.OpenUIForm(FormPath("Popup"), "Main", 0, true);
    RunFrames(1);
    // Cover comes before Pause here; the way back runs in reverse, with Resume before Reveal.
    const std::vector<std::string> expected = {
        "Main.Create",  "Main.SetDepth 0", "FormA#1.Init",      "FormA#1.Open",  "FormA#1.Depth 0/0",
        "FormB#2.Init", "FormB#2.Open",    "FormB#2.Depth 0/1", "FormA#1.Cover", "FormA#1.Pause",
    };
    EXPECT_EQ(journal, expected);
}

TEST_F(UIComponentTest, ClosingAFormStillLoadingCancelsIt) {
    ui.AddUIGroup("Main", 0);
    const std::string asset = FormPath("FormA");
    const int id = ui.OpenUIForm(asset, "Main");
    EXPECT_TRUE(ui.CloseUIForm(id));
    EXPECT_FALSE(ui.IsLoadingUIForm(id));
    // Gives the load time to come back: the cancelled request must leave no form, event, trace
    // line or node.
    RunFrames(3);
    EXPECT_FALSE(ui.HasUIForm(asset));
    EXPECT_TRUE(successes.events.empty());
    EXPECT_TRUE(failures.events.empty());
    EXPECT_TRUE(TraceOf("form").empty());
    EXPECT_EQ(ui.GetUIGroup("Main")->GetNode().GetChildCount(), 0u);

    // The cancel concerns that one request; the same asset can be opened again under a new id.
    const int again = ui.OpenUIForm(asset, "Main");
    RunFrames(1);
    EXPECT_TRUE(ui.HasUIForm(again));
}

TEST_F(UIComponentTest, LoadProblemsFireTheFailureEventWithTheUserData) {
    // name doubles as file name and trace label, templateText becomes the file, and messagePart
    // must occur in the error.
    struct FailureCase {
        const char* name;
        const char* templateText;  // null: no file
        const char* messagePart;
    };
    // The cases fail at different stages: no file, a template with text for sizeDelta, and a
    // readable template whose logic class is not registered.
    const FailureCase cases[] = {
        {"Missing", nullptr, "Missing.json"},
        {"Broken", R"({"root": {"sizeDelta": "wide"}})", "sizeDelta"},
        {"Nameless", R"({"root": {"components": [{"type": "UIFormLogic", "class": "NoSuchForm"}]}})",
         "NoSuchForm"},
    };
    ui.AddUIGroup("Main", 0);
    for (const FailureCase& failureCase : cases) {
        SCOPED_TRACE(failureCase.name);
        // The recorder lives for the whole test, so it is emptied to expect exactly one event per
        // case.
        failures.events.clear();
        const std::string asset = FormPath(failureCase.name);
        if (failureCase.templateText != nullptr) WriteAsset(asset, failureCase.templateText);
        const int id = ui.OpenUIForm(asset, "Main", 0, false, 42);
        RunFrames(2);
        ASSERT_EQ(failures.events.size(), 1u);
        const OpenUIFormFailureEventArgs& failure = failures.events[0];
        EXPECT_EQ(failure.SerialId, id);
        EXPECT_EQ(failure.UIFormAssetName, asset);
        EXPECT_EQ(failure.UIGroupName, "Main");
        EXPECT_NE(failure.ErrorMessage.find(failureCase.messagePart), std::string::npos)
            << failure.ErrorMessage;
        EXPECT_EQ(std::any_cast<int>(failure.UserData), 42);
        EXPECT_FALSE(ui.IsLoadingUIForm(id));
        EXPECT_FALSE(ui.HasUIForm(id));
        // Matters most in the last case, where the template itself is readable: no node may stay
        // under the group after the failure.
        EXPECT_EQ(ui.GetUIGroup("Main")->GetNode().GetChildCount(), 0u);
    }
    EXPECT_TRUE(successes.events.empty());
}

// Built without the fixture and its recorders, so nothing subscribes to the failure event and a
// warning is logged instead.
TEST(UIComponentLogTest, FailureNobodyListensToIsLoggedAndBadRequestsOpenNothing) {
    engine::AssetLoader loader;
    framework::EventComponent event;
    framework::ResourceComponent resource(loader);
    UIComponent ui(resource, event);
    ui.AddUIGroup("Main", 0);
    LogCapture log;
    // Refused requests return 0 and use up no id: the first accepted one after them still gets 1.
    EXPECT_EQ(ui.OpenUIForm("", "Main"), 0);
    EXPECT_EQ(ui.OpenUIForm(FormPath("FormA"), "Nowhere"), 0);
    EXPECT_EQ(ui.OpenUIForm("Assets/GameMain/none.json", "Main"), 1);
    // The clock is moved by hand, because a load does not complete in the frame it was asked for.
    engine::Time::BeginFrame();
    resource.Update(0.0f, 0.0f);
    ASSERT_EQ(log.lines.size(), 3u);
    EXPECT_EQ(log.lines[0], "error:UI form asset name is invalid.");
    EXPECT_EQ(log.lines[1], "error:UI group 'Nowhere' is not exist.");
    EXPECT_EQ(log.lines[2].rfind(
                  "warning:Can not open UI form 'Assets/GameMain/none.json' in UI group 'Main': ", 0),
              0u);
}

TEST_F(UIComponentTest, UpdatesAndSequencesRunOnlyWhileOpen) {
    ui.AddUIGroup("Main", 0);
    const int id = ui.OpenUIForm(FormPath("FormA"), "Main");
    RunFrames(1);
    JournalForm& logic = Logic(*ui.GetUIForm(id));
    RunFrames(3);
    // One update in the opening frame and three after it make 4, and the sequence has kept pace.
    EXPECT_EQ(logic.updates, 4);
    EXPECT_EQ(logic.sequenceTicks, 4);
    ui.CloseUIForm(id);
    // Closing stops the sequences at once, without another frame. logic stays usable because the
    // closed instance is kept.
    EXPECT_EQ(logic.Sequences().RunningCount(), 0u);
    RunFrames(3);
    EXPECT_EQ(logic.updates, 4);
    EXPECT_EQ(logic.sequenceTicks, 4);
}

TEST_F(UIComponentTest, ShutdownClosesOpenFormsAsShutdown) {
    ui.AddUIGroup("Main", 0);
    ui.OpenUIForm(FormPath("FormA"), "Main");
    RunFrames(1);
    journal.clear();
    // Taken before Shutdown to show that the root node itself stays and just its children go.
    engine::Node& root = ui.GetInstanceRoot();
    ui.Shutdown();
    // On shutdown OnClose gets true, and no Recycle follows as it does after an ordinary close.
    EXPECT_EQ(journal, std::vector<std::string>{"FormA#1.Close shutdown"});
    EXPECT_EQ(root.GetChildCount(), 0u);
    LogCapture log;
    EXPECT_EQ(ui.OpenUIForm(FormPath("FormA"), "Main"), 0);
    EXPECT_EQ(log.lines.size(), 1u);
}

TEST_F(UIComponentTest, SceneInstanceRootTakesTheGroupsAlongAndMayDieFirst) {
    ui.AddUIGroup("Main", 0);
    auto scene = std::make_unique<engine::Node>("Start");
    engine::Node& instances = *scene->CreateChild("UI")->CreateChild("UI Form Instances");
    // The group was added under the former root; its node moves along, so the path below finds it
    // inside the scene.
    ui.SetInstanceRoot(instances);
    EXPECT_EQ(&ui.GetUIGroup("Main")->GetNode(), scene->Find("UI/UI Form Instances/Main"));
    const int id = ui.OpenUIForm(FormPath("FormA"), "Main");
    RunFrames(1);
    EXPECT_EQ(&ui.GetUIForm(id)->GetHandle(), scene->Find("UI/UI Form Instances/Main/FormA(Clone)"));
    ui.CloseUIForm(id);
    // Reuses the closed instance within the call, so a form is open inside the scene when the
    // scene is destroyed.
    ui.OpenUIForm(FormPath("FormA"), "Main");
    journal.clear();
    // The scene goes first: the module forgets its instances without calling their hooks.
    scene.reset();
    // The forms' logic died with its nodes, so a hook called from here would reach a destroyed
    // object.
    ui.Shutdown();
    EXPECT_TRUE(journal.empty());
}

}  // namespace
