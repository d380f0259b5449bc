/*
 * Follows entities from request to recycling. ShowEntity loads a template asset, a later frame
 * creates the instance with its logic, and hiding keeps that instance for reuse by the same asset
 * and logic class. A journalling logic class writes down the hook calls, so the tests can compare
 * whole sequences, while recorders collect the success and failure events. Other tests cover
 * cancelled loads, attachment between entities, updates and shutdown.
 */
#include "framework/entity/entity_component.h"

#include <gtest/gtest.h>

#include <any>
#include <memory>
#include <string>
#include <vector>

#include "engine/sequence_waits.h"
#include "framework/framework_events.h"
#include "framework_frame_fixture.h"
#include "support/log_capture.h"

namespace {

using zorvek::test::LogCapture;

using framework::Entity;
using framework::EntityComponent;
using framework::EntityLogic;
using framework::ShowEntityFailureEventArgs;
using framework::ShowEntitySuccessEventArgs;

std::string EntityPath(const std::string& name) {
    return "Assets/GameMain/GMResources/Entities/" + name + ".json";
}

// Has no end of its own: it adds one per step until its owner stops it. The counter is written
// through a pointer and must outlive the sequence.
engine::Sequence CountFrames(int* ticks) {
    while (true) {
        ++*ticks;
        co_await engine::NextFrame{};
    }
}

// Writes every hook call as "<class>#<id>.<hook>"; counts updates and sequence steps.
class JournalEntity : public EntityLogic {
  public:
    // The journal is held by reference and shared by all instances, so it must outlive them. The
    // label is the name the class was registered under.
    JournalEntity(std::vector<std::string>& journal, std::string label)
        : m_Journal(journal), m_Label(std::move(label)) {}

    int updates = 0;
    int sequenceTicks = 0;

  protected:
    void OnInit(const std::any& userData) override {
        // Like the other overrides, this calls the base first and journals afterwards.
        EntityLogic::OnInit(userData);
        Write("Init");
    }
    void OnRecycle() override {
        EntityLogic::OnRecycle();
        // The id is still readable at this point, which is why the journal can show
        // "Star#-1.Recycle".
        Write("Recycle");
    }
    void OnShow(const std::any& userData) override {
        EntityLogic::OnShow(userData);
        Write("Show");
        // Started on each show, because hiding stops the running sequences of the logic.
        Sequences().Start(CountFrames(&sequenceTicks));
    }
    void OnHide(bool isShutdown, const std::any& userData) override {
        EntityLogic::OnHide(isShutdown, userData);
        // Hiding by shutdown gets its own wording, so a test can tell it from an ordinary hide.
        Write(isShutdown ? "Hide shutdown" : "Hide");
    }
    void OnAttached(EntityLogic& child, engine::Node& parentTransform, const std::any& userData) override {
        EntityLogic::OnAttached(child, parentTransform, userData);
        Write("Attached " + std::to_string(child.GetId()) + " at " + parentTransform.GetName());
    }
    void OnDetached(EntityLogic& child, const std::any& userData) override {
        EntityLogic::OnDetached(child, userData);
        Write("Detached " + std::to_string(child.GetId()));
    }
    void OnAttachTo(EntityLogic& parent, engine::Node& parentTransform, const std::any& userData) override {
        EntityLogic::OnAttachTo(parent, parentTransform, userData);
        Write("AttachTo " + std::to_string(parent.GetId()));
    }
    void OnDetachFrom(EntityLogic& parent, const std::any& userData) override {
        EntityLogic::OnDetachFrom(parent, userData);
        Write("DetachFrom " + std::to_string(parent.GetId()));
    }
    void OnUpdate(float elapse, float realElapse) override {
        EntityLogic::OnUpdate(elapse, realElapse);
        ++updates;
    }

  private:
    void Write(const std::string& hook) {
        // Label "Star", id -1 and hook "Show" give "Star#-1.Show".
        m_Journal.push_back(m_Label + "#" + std::to_string(GetId()) + "." + hook);
    }

    std::vector<std::string>& m_Journal;
    std::string m_Label;
};

class EntityComponentTest : public FrameworkFrameFixture {
  protected:
    EntityComponentTest() {
        // Two names are registered for the same C++ class. They differ only in label, which shows
        // that reuse goes by the registered name. The lambda copies the pointer, and the literal
        // behind it lives for the whole program.
        for (const char* name : {"Star", "Effect"}) {
            entities.GetEntityLogicFactory().Register(name, [this, name](engine::Node& node) -> EntityLogic& {
                return node.AddComponent<JournalEntity>(journal, name);
            });
        }
        // The template has one child, "Socket", which the attachment test uses as its mounting
        // point.
        WriteAsset(EntityPath("Pop"), R"({"root": {"children": [{"name": "Socket"}]}})");
        entities.AddEntityGroup("UI");
        entities.AddEntityGroup("Effect");
        modules.push_back(&entities);
    }

    static JournalEntity& Logic(const Entity& entity) {
        // Casting to a reference throws std::bad_cast if the entity carries another logic class.
        return dynamic_cast<JournalEntity&>(entity.GetLogic());
    }

    std::vector<std::string> journal;
    EntityComponent entities{resource, event};
    EventRecorder<ShowEntitySuccessEventArgs> successes{event};
    EventRecorder<ShowEntityFailureEventArgs> failures{event};
};

TEST_F(EntityComponentTest, ShowsAfterLoadingAndReusesAHiddenInstanceOfTheSameClass) {
    const std::string asset = EntityPath("Pop");
    // True means the request was accepted, not that the entity is visible: until a frame has run,
    // the id counts as loading and HasEntity stays false.
    EXPECT_TRUE(entities.ShowEntity(-1, "Star", asset, "UI", 0, std::string("data")));
    EXPECT_TRUE(entities.IsLoadingEntity(-1));
    EXPECT_FALSE(entities.HasEntity(-1));
    RunFrames(2);
    Entity* entity = entities.GetEntity(-1);
    ASSERT_NE(entity, nullptr);
    EXPECT_FALSE(entities.IsLoadingEntity(-1));
    EXPECT_EQ(entity->GetHandle().GetParent(), &entities.GetEntityGroup("UI")->GetNode());
    EXPECT_EQ(entity->GetHandle().GetName(), "Pop(Clone)");
    EXPECT_EQ(entities.GetEntityGroup("UI")->EntityCount(), 1u);
    ASSERT_EQ(successes.events.size(), 1u);
    EXPECT_EQ(successes.events[0].EntityId, -1);
    EXPECT_EQ(successes.events[0].EntityLogicTypeName, "Star");
    EXPECT_EQ(successes.events[0].EntityGroupName, "UI");
    EXPECT_EQ(std::any_cast<Entity*>(successes.events[0].Entity), entity);
    EXPECT_EQ(std::any_cast<std::string>(successes.events[0].UserData), "data");

    EXPECT_TRUE(entities.HideEntity(-1));
    EXPECT_FALSE(entities.HasEntity(-1));
    // The entity is hidden but not destroyed, so the pointer taken before can still be used.
    EXPECT_FALSE(entity->GetHandle().IsActiveInHierarchy());

    // Same asset and class: the hidden instance shows at once; another class needs its own.
    EXPECT_TRUE(entities.ShowEntity(-2, "Star", asset, "Effect"));
    // No frame has run since the request, and the pointer is the old one. Reuse works across
    // groups: the instance came from "UI" and now hangs under "Effect".
    EXPECT_EQ(entities.GetEntity(-2), entity);
    EXPECT_EQ(entity->GetHandle().GetParent(), &entities.GetEntityGroup("Effect")->GetNode());
    EXPECT_TRUE(entity->GetHandle().IsActiveInHierarchy());
    entities.HideEntity(-2);
    // The instance just hidden belongs to "Star", so "Effect" can't take it and has to load, even
    // though the asset is the same.
    entities.ShowEntity(-3, "Effect", asset, "Effect");
    EXPECT_TRUE(entities.IsLoadingEntity(-3));
    RunFrames(1);
    EXPECT_NE(entities.GetEntity(-3), entity);

    // "Star" has a single Init for two shows. The reused instance begins at Show under its new id
    // -2, while "Effect" starts with an Init of its own.
    const std::vector<std::string> expected = {
        "Star#-1.Init", "Star#-1.Show",    "Star#-1.Hide",   "Star#-1.Recycle", "Star#-2.Show",
        "Star#-2.Hide", "Star#-2.Recycle", "Effect#-3.Init", "Effect#-3.Show",
    };
    EXPECT_EQ(journal, expected);
}

TEST_F(EntityComponentTest, HidingWhileLoadingCancelsTheShowEvenIfTheIdIsShownAgain) {
    const std::string asset = EntityPath("Pop");
    entities.ShowEntity(-1, "Star", asset, "UI", 0, 1);
    // Hiding an id that is still loading succeeds and cancels the request.
    EXPECT_TRUE(entities.HideEntity(-1));
    EXPECT_FALSE(entities.IsLoadingEntity(-1));
    // The first load is still on its way; only the second request may show.
    entities.ShowEntity(-1, "Effect", asset, "UI", 0, 2);
    entities.ShowEntity(-2, "Star", asset, "UI");
    // Cancels the second request for -1 together with the one for -2.
    entities.HideAllLoadingEntities();
    entities.ShowEntity(-3, "Star", asset, "UI");
    entities.HideEntity(-3);
    RunFrames(3);
    // All four requests were withdrawn before a frame ran, so not even Init may appear when the
    // loads complete.
    EXPECT_EQ(journal, std::vector<std::string>{});
    EXPECT_TRUE(entities.GetAllLoadedEntities().empty());
    EXPECT_TRUE(successes.events.empty());
    EXPECT_EQ(entities.GetEntityGroup("UI")->GetNode().GetChildCount(), 0u);

    // The id can be used again after two cancelled requests. User data 3 proves that the event
    // belongs to this request and not to an earlier one.
    entities.ShowEntity(-1, "Effect", asset, "UI", 0, 3);
    RunFrames(2);
    ASSERT_EQ(successes.events.size(), 1u);
    EXPECT_EQ(std::any_cast<int>(successes.events[0].UserData), 3);
}

TEST_F(EntityComponentTest, ProblemsFireTheFailureEventWithTheUserData) {
    struct FailureCase {
        const char* name;
        const char* logicTypeName;
        const char* templateText;  // null: no file
        const char* messagePart;
    };
    // The cases fail at different points: no asset file, a template whose children are a string
    // instead of a list, and a logic name the factory does not know. "Pop" needs no text because
    // the fixture has already written its file.
    const FailureCase cases[] = {
        {"Missing", "Star", nullptr, "Missing.json"},
        {"Broken", "Star", R"({"root": {"children": "none"}})", "children"},
        {"Pop", "NoSuchEntity", nullptr, "NoSuchEntity"},
    };
    int id = 0;
    for (const FailureCase& failureCase : cases) {
        SCOPED_TRACE(failureCase.name);
        // Earlier cases leave their record in the list, so it is emptied before the count is
        // checked.
        failures.events.clear();
        const std::string asset = EntityPath(failureCase.name);
        if (failureCase.templateText != nullptr) WriteAsset(asset, failureCase.templateText);
        --id;
        entities.ShowEntity(id, failureCase.logicTypeName, asset, "UI", 0, 42);
        RunFrames(2);
        ASSERT_EQ(failures.events.size(), 1u);
        const ShowEntityFailureEventArgs& failure = failures.events[0];
        EXPECT_EQ(failure.EntityId, id);
        EXPECT_EQ(failure.EntityLogicTypeName, failureCase.logicTypeName);
        EXPECT_EQ(failure.EntityAssetName, asset);
        EXPECT_NE(failure.ErrorMessage.find(failureCase.messagePart), std::string::npos)
            << failure.ErrorMessage;
        EXPECT_EQ(std::any_cast<int>(failure.UserData), 42);
        EXPECT_FALSE(entities.IsLoadingEntity(id));
        EXPECT_FALSE(entities.HasEntity(id));
    }
    // The last case fails only at the logic class, after its asset was found. Even so, no node may
    // be left under the group.
    EXPECT_EQ(entities.GetEntityGroup("UI")->GetNode().GetChildCount(), 0u);
    EXPECT_TRUE(successes.events.empty());
}

TEST_F(EntityComponentTest, RefusedRequestsAreLogged) {
    // Still loading when the capture begins, which is enough to make id -1 taken for the next
    // request.
    entities.ShowEntity(-1, "Star", EntityPath("Pop"), "UI");
    LogCapture log;
    EXPECT_FALSE(entities.ShowEntity(-1, "Star", EntityPath("Pop"), "UI"));
    EXPECT_FALSE(entities.ShowEntity(-2, "Star", EntityPath("Pop"), "Nowhere"));
    EXPECT_FALSE(entities.ShowEntity(-3, "Star", "", "UI"));
    EXPECT_FALSE(entities.HideEntity(-9));
    // Refused shows are errors, while hiding an unknown id is only a warning.
    const std::vector<std::string> expected = {
        "error:Entity id '-1' is already exist.",
        "error:Entity group 'Nowhere' is not exist.",
        "error:Entity asset name is invalid.",
        "warning:Can not find entity '-9'.",
    };
    EXPECT_EQ(log.lines, expected);
}

TEST_F(EntityComponentTest, AttachedChildrenAreHiddenWithTheirParent) {
    const std::string asset = EntityPath("Pop");
    entities.ShowEntity(-1, "Star", asset, "UI");
    entities.ShowEntity(-2, "Effect", asset, "UI");
    entities.ShowEntity(-3, "Effect", asset, "UI");
    RunFrames(1);
    journal.clear();
    LogCapture log;
    // Three attachments are refused, each with one log line: an entity to itself, a child path
    // that does not exist, and later a parent to its own child, which would close a circle.
    EXPECT_FALSE(entities.AttachEntity(-1, -1));
    EXPECT_FALSE(entities.AttachEntity(-2, -1, "NoSuchChild"));
    EXPECT_TRUE(entities.AttachEntity(-2, -1, "Socket"));
    EXPECT_FALSE(entities.AttachEntity(-1, -2));
    EXPECT_EQ(log.lines.size(), 3u);
    // Without a child path the entity hangs on the parent's own node, so the journal names
    // "Pop(Clone)".
    EXPECT_TRUE(entities.AttachEntity(-3, -1));
    EXPECT_EQ(entities.GetEntity(-2)->GetHandle().GetParent(),
              entities.GetEntity(-1)->GetHandle().Find("Socket"));
    EXPECT_EQ(entities.GetParentEntity(-2), entities.GetEntity(-1));
    EXPECT_EQ(entities.GetChildEntities(-1).size(), 2u);

    EXPECT_TRUE(entities.DetachEntity(-3));
    // Detaching puts the node back under its group.
    EXPECT_EQ(entities.GetEntity(-3)->GetHandle().GetParent(), &entities.GetEntityGroup("UI")->GetNode());
    EXPECT_FALSE(entities.DetachEntity(-3));
    entities.HideEntity(-1);
    // Only -2 was still attached, so it goes with its parent; -3 was detached before and stays.
    EXPECT_FALSE(entities.HasEntity(-2));
    EXPECT_TRUE(entities.HasEntity(-3));

    // The parent's hook comes before the child's on both attaching and detaching. When the parent
    // is hidden, the child is detached, hidden and recycled completely before the parent gets its
    // own Hide.
    const std::vector<std::string> expected = {
        "Star#-1.Attached -2 at Socket",
        "Effect#-2.AttachTo -1",
        "Star#-1.Attached -3 at Pop(Clone)",
        "Effect#-3.AttachTo -1",
        "Star#-1.Detached -3",
        "Effect#-3.DetachFrom -1",
        "Star#-1.Detached -2",
        "Effect#-2.DetachFrom -1",
        "Effect#-2.Hide",
        "Effect#-2.Recycle",
        "Star#-1.Hide",
        "Star#-1.Recycle",
    };
    EXPECT_EQ(journal, expected);
}

TEST_F(EntityComponentTest, UpdatesAndSequencesRunOnlyWhileShown) {
    entities.ShowEntity(-1, "Star", EntityPath("Pop"), "UI");
    RunFrames(1);
    // The reference stays usable after the hide below because the instance is kept.
    JournalEntity& logic = Logic(*entities.GetEntity(-1));
    RunFrames(3);
    // One update from the frame that showed the entity plus three from the next frames makes 4.
    EXPECT_EQ(logic.updates, 4);
    EXPECT_EQ(logic.sequenceTicks, 4);
    entities.HideAllLoadedEntities();
    EXPECT_EQ(logic.Sequences().RunningCount(), 0u);
    RunFrames(3);
    // The three frames run while hidden add nothing.
    EXPECT_EQ(logic.updates, 4);
    EXPECT_EQ(logic.sequenceTicks, 4);
}

TEST_F(EntityComponentTest, AnInstanceDestroyedElsewhereIsForgottenAndShutdownHidesTheRest) {
    const std::string asset = EntityPath("Pop");
    entities.ShowEntity(-1, "Star", asset, "UI");
    entities.ShowEntity(-2, "Star", asset, "UI");
    RunFrames(1);
    // Entity logic may move its node under a form; the form may go first.
    auto form = std::make_unique<engine::Node>("Form");
    // Moves the entity's node out of its group and into the form's tree, so destroying the form
    // destroys the node with it.
    entities.GetEntity(-1)->GetHandle().SetParent(*form->CreateChild("EffectNode"), false);
    form.reset();
    // The component notices the loss without a HideEntity call, and the group count drops from 2
    // to 1.
    EXPECT_FALSE(entities.HasEntity(-1));
    EXPECT_EQ(entities.GetEntityGroup("UI")->EntityCount(), 1u);
    journal.clear();
    entities.Shutdown();
    // Entity -1 is gone and gets no hook. On shutdown -2 is hidden but not recycled.
    EXPECT_EQ(journal, std::vector<std::string>{"Star#-2.Hide shutdown"});
    EXPECT_EQ(entities.GetInstanceRoot().GetChildCount(), 0u);
}

}  // namespace
