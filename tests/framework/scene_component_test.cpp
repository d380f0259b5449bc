/*
 * Checks loading and unloading of scenes, through frames and at once, and the events sent on the
 * way. LoadScene only queues the work: the tree exists after frames have run, and either an update
 * and a success event or a failure event reach the fixture's handler, which flattens them to
 * strings. LoadSceneNow and UnloadScene act within the call, and the tests expect no events from
 * them.
 */
#include "framework/scene/scene_component.h"

#include <gtest/gtest.h>

#include <any>
#include <string>
#include <vector>

#include "framework/framework_events.h"
#include "framework_frame_fixture.h"
#include "support/log_capture.h"

namespace {

using zorvek::test::LogCapture;

using framework::LoadSceneFailureEventArgs;
using framework::LoadSceneSuccessEventArgs;
using framework::LoadSceneUpdateEventArgs;
using framework::SceneComponent;

constexpr const char* kStart = "Assets/GameMain/GMResources/Scenes/Start.json";
// The root has no name of its own; once loaded it is called Start, after the file.
constexpr const char* kStartText = R"({"root": {"children": [
    {"name": "UI", "children": [{"name": "UICamera"}, {"name": "UI Form Instances"}]},
    {"name": "Main Camera"}]}})";

class SceneComponentTest : public FrameworkFrameFixture {
  protected:
    SceneComponentTest() {
        WriteAsset(kStart, kStartText);
        for (const int id : {LoadSceneSuccessEventArgs::EventId, LoadSceneFailureEventArgs::EventId,
                             LoadSceneUpdateEventArgs::EventId}) {
            event.Subscribe(id, framework::EventHandler(this, &SceneComponentTest::OnSceneEvent));
        }
    }
    // The handler holds this, while event belongs to the base fixture and outlives the derived
    // part, so the handler is taken off here. Unsubscribe gets the same id, object and method as
    // Subscribe did.
    ~SceneComponentTest() override {
        for (const int id : {LoadSceneSuccessEventArgs::EventId, LoadSceneFailureEventArgs::EventId,
                             LoadSceneUpdateEventArgs::EventId}) {
            event.Unsubscribe(id, framework::EventHandler(this, &SceneComponentTest::OnSceneEvent));
        }
    }

    // "success ASSET USERDATA", "update ASSET PROGRESS USERDATA", "failure ASSET USERDATA: MESSAGE".
    void OnSceneEvent(const void* /*sender*/, const framework::GameEventArgs& e) {
        // One handler serves three event classes. The pointer form of dynamic_cast gives null on a
        // mismatch, which lets the next class be tried.
        if (const auto* success = dynamic_cast<const LoadSceneSuccessEventArgs*>(&e)) {
            events.push_back("success " + success->SceneAssetName + " " + Text(success->UserData));
        } else if (const auto* update = dynamic_cast<const LoadSceneUpdateEventArgs*>(&e)) {
            events.push_back("update " + update->SceneAssetName + " " + std::to_string(update->Progress) +
                             " " + Text(update->UserData));
        } else if (const auto* failure = dynamic_cast<const LoadSceneFailureEventArgs*>(&e)) {
            events.push_back("failure " + failure->SceneAssetName + " " + Text(failure->UserData) + ": " +
                             failure->ErrorMessage);
        }
    }
    static std::string Text(const std::any& userData) {
        // any_cast on a pointer gives null instead of throwing, so missing user data or data of
        // another type is shown as "-".
        const auto* text = std::any_cast<std::string>(&userData);
        return text != nullptr ? *text : "-";
    }

    // resource and event are members of the base class, so they exist before scenes is built from
    // them.
    SceneComponent scenes{resource, event};
    std::vector<std::string> events;
};

TEST_F(SceneComponentTest, LoadsTheSceneTreeInALaterFrameAndTellsTheBus) {
    EXPECT_TRUE(scenes.LoadScene(kStart, 0, std::string("me")));
    EXPECT_TRUE(scenes.SceneIsLoading(kStart));
    EXPECT_FALSE(scenes.SceneIsLoaded(kStart));
    {
        // The block limits the capture to the refused second request. That request has no user
        // data, so the "me" in the events below shows that the first one stayed in force.
        LogCapture log;
        EXPECT_FALSE(scenes.LoadScene(kStart));
        EXPECT_EQ(log.lines.size(), 1u);
    }
    RunFrames(2);
    EXPECT_FALSE(scenes.SceneIsLoading(kStart));
    ASSERT_TRUE(scenes.SceneIsLoaded(kStart));
    engine::Node* root = scenes.GetSceneRoot(kStart);
    EXPECT_EQ(root->GetName(), "Start");
    // Paths start below the root: "UI/...", not "Start/UI/...".
    EXPECT_EQ(scenes.Find("UI/UI Form Instances"), root->Find("UI/UI Form Instances"));
    EXPECT_NE(scenes.Find("UI/UICamera"), nullptr);
    EXPECT_EQ(scenes.Find("UI/Nothing"), nullptr);
    // to_string writes the float progress with six decimals, hence 1.000000.
    const std::vector<std::string> expected = {
        std::string("update ") + kStart + " 1.000000 me",
        std::string("success ") + kStart + " me",
    };
    EXPECT_EQ(events, expected);
}

TEST_F(SceneComponentTest, MissingOrBrokenSceneFiresTheFailureEvent) {
    // Valid JSON, but root is an array and not an object, so this load fails although the file
    // exists.
    WriteAsset("Assets/GameMain/GMResources/Scenes/Broken.json", R"({"root": [1]})");
    for (const std::string asset : {"Assets/GameMain/GMResources/Scenes/Missing.json",
                                    "Assets/GameMain/GMResources/Scenes/Broken.json"}) {
        SCOPED_TRACE(asset);
        // Emptied per case, so that the size check counts the events of one scene.
        events.clear();
        scenes.LoadScene(asset, 0, std::string("me"));
        RunFrames(2);
        ASSERT_EQ(events.size(), 1u);
        // rfind with position 0 can match only at the start, which makes it a prefix test.
        EXPECT_EQ(events[0].rfind("failure " + asset + " me: ", 0), 0u) << events[0];
        // The prefix holds the path already. If it occurred just once, find and rfind would give
        // the same position; different positions mean the message holds it too.
        EXPECT_NE(events[0].find(asset), events[0].rfind(asset)) << "the message names the file";
        EXPECT_FALSE(scenes.SceneIsLoaded(asset));
        EXPECT_FALSE(scenes.SceneIsLoading(asset));
    }
}

TEST_F(SceneComponentTest, UnloadCancelsALoadOrDestroysTheTree) {
    scenes.LoadScene(kStart);
    // The load is still waiting, so unloading cancels it and no event follows, not even a failure.
    EXPECT_TRUE(scenes.UnloadScene(kStart));
    RunFrames(2);
    EXPECT_TRUE(events.empty());
    EXPECT_FALSE(scenes.SceneIsLoaded(kStart));

    std::string error;
    ASSERT_TRUE(scenes.LoadSceneNow(kStart, error)) << error;
    EXPECT_EQ(scenes.GetLoadedSceneAssetNames(), std::vector<std::string>{kStart});
    // A Ref can be asked whether its node still lives, where a plain pointer would dangle once the
    // tree is destroyed.
    const engine::Node::Ref camera = scenes.Find("UI/UICamera");
    EXPECT_TRUE(camera.IsAlive());
    EXPECT_TRUE(scenes.UnloadScene(kStart));
    EXPECT_FALSE(camera.IsAlive());
    LogCapture log;
    EXPECT_FALSE(scenes.UnloadScene(kStart));
    EXPECT_EQ(log.lines,
              std::vector<std::string>{std::string("warning:Scene asset '") + kStart + "' is not loaded."});
}

TEST_F(SceneComponentTest, LoadingAtOnceReportsTheReasonAndFiresNothing) {
    std::string error;
    EXPECT_FALSE(scenes.LoadSceneNow("Assets/GameMain/GMResources/Scenes/Missing.json", error));
    EXPECT_NE(error.find("Missing.json"), std::string::npos);
    ASSERT_TRUE(scenes.LoadSceneNow(kStart, error));
    // The scene is loaded already, so a second load is refused; the frames after it show that none
    // of the calls left an event behind.
    EXPECT_FALSE(scenes.LoadSceneNow(kStart, error));
    RunFrames(2);
    EXPECT_TRUE(events.empty());
    EXPECT_NE(scenes.Find("Main Camera"), nullptr);
}

}  // namespace
