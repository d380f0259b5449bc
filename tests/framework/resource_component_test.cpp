/*
 * Pins down when the resource module answers: a request made in one frame is completed by the
 * module's update in a later one, higher priority first, and shutting down drops what still waits.
 * Requests go to the fixture's resource member, RunFrames moves the clock and the modules on, and
 * the callbacks append to vectors that the tests then compare. Since the recorded lines hold the
 * frame number, one comparison checks order and timing together. The last two tests need no frames
 * and use no fixture.
 */
#include "framework/resource/resource_component.h"

#include <gtest/gtest.h>

#include <any>
#include <memory>
#include <string>
#include <vector>

#include "engine/time.h"
#include "framework_frame_fixture.h"

namespace {

using engine::AssetLoadStatus;
using engine::AssetType;

// A success and a failure both add to userDatas, so its indexes line up with results, while errors
// grows on failures only.
class ResourceComponentTest : public FrameworkFrameFixture {
  protected:
    // Records "success NAME VALUE FRAME" / "failure NAME STATUS FRAME" with the user data.
    engine::AssetLoadCallbacks Recording() {
        engine::AssetLoadCallbacks callbacks;
        // Both callbacks capture this, so they must not run once the fixture is gone.
        callbacks.success = [this](const std::string& name, const engine::Asset& asset, float,
                                   const std::any& userData) {
            // The pointer form of get_if gives null for an asset that is not text, which is then
            // recorded as "?" instead of throwing.
            const auto* text = std::get_if<std::string>(&asset);
            results.push_back("success " + name + " " + (text ? *text : "?") + " frame " +
                              std::to_string(engine::Time::FrameCount()));
            userDatas.push_back(userData);
        };
        callbacks.failure = [this](const std::string& name, AssetLoadStatus status, const std::string& error,
                                   const std::any& userData) {
            results.push_back("failure " + name + " " + std::to_string(static_cast<int>(status)) + " frame " +
                              std::to_string(engine::Time::FrameCount()));
            errors.push_back(error);
            userDatas.push_back(userData);
        };
        return callbacks;
    }

    std::vector<std::string> results;
    std::vector<std::string> errors;
    std::vector<std::any> userDatas;
};

TEST_F(ResourceComponentTest, LoadsCompleteInALaterFrameHigherPriorityFirst) {
    WriteAsset("Assets/GameMain/a.txt", "A");
    WriteAsset("Assets/GameMain/b.txt", "B");
    // Moves the clock to frame 1, so the loads below are asked for in frame 1 and must finish in
    // frame 2.
    RunFrames(1);
    // The priorities rise from 10 to 90, so plain first-come order would fail the comparison. The
    // user data differs too: a string, an int and the default.
    resource.LoadAsset("Assets/GameMain/a.txt", AssetType::Text, 10, Recording(), std::string("first"));
    resource.LoadAsset("Assets/GameMain/missing.txt", AssetType::Text, 50, Recording(), 7);
    resource.LoadAsset("Assets/GameMain/b.txt", AssetType::Text, 90, Recording());
    EXPECT_TRUE(results.empty());
    EXPECT_EQ(resource.GetLoadingCount(), 3u);
    RunFrames(1);
    const std::vector<std::string> expected = {
        "success Assets/GameMain/b.txt B frame 2",
        "failure Assets/GameMain/missing.txt " + std::to_string(static_cast<int>(AssetLoadStatus::NotExist)) +
            " frame 2",
        "success Assets/GameMain/a.txt A frame 2",
    };
    EXPECT_EQ(results, expected);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("Assets/GameMain/missing.txt"), std::string::npos);
    // Results come as b, missing, a, so index 1 is the failed load with its 7 and index 2 is a.txt
    // with "first".
    EXPECT_EQ(std::any_cast<int>(userDatas[1]), 7);
    EXPECT_EQ(std::any_cast<std::string>(userDatas[2]), "first");
    EXPECT_EQ(resource.GetLoadingCount(), 0u);
}

// A module updated after the resource module in the same frame must not see its load complete
// in that frame.
class LateRequester : public framework::FrameworkComponent {
  public:
    LateRequester(framework::ResourceComponent& resource, engine::AssetLoadCallbacks callbacks)
        : m_Resource(resource), m_Callbacks(std::move(callbacks)) {}
    void Update(float, float) override {
        // Asks once, however many frames run.
        if (m_Requested) return;
        m_Requested = true;
        m_Resource.LoadAsset("Assets/GameMain/a.txt", AssetType::Text, m_Callbacks);
        m_Resource.InitResources([] {});
    }

  private:
    framework::ResourceComponent& m_Resource;
    engine::AssetLoadCallbacks m_Callbacks;
    bool m_Requested = false;
};

TEST_F(ResourceComponentTest, RequestMadeAfterTheModuleUpdatedWaitsForTheNextFrame) {
    WriteAsset("Assets/GameMain/a.txt", "A");
    LateRequester requester(resource, Recording());
    // modules keeps a plain pointer to this local, so no frame may run after the test body ends.
    modules.push_back(&requester);
    RunFrames(1);
    EXPECT_TRUE(results.empty());
    RunFrames(1);
    EXPECT_EQ(results, std::vector<std::string>{"success Assets/GameMain/a.txt A frame 2"});
}

TEST_F(ResourceComponentTest, InitResourcesCompletesOnceInALaterFrame) {
    std::vector<std::uint64_t> completedFrames;
    resource.InitResources([&] {
        completedFrames.push_back(engine::Time::FrameCount());
        // Asked again from its own completion: waits for yet another frame.
        resource.InitResources([&] { completedFrames.push_back(engine::Time::FrameCount()); });
    });
    EXPECT_TRUE(completedFrames.empty());
    // The outer callback runs in frame 1 and the one it registers in frame 2; the third frame
    // shows that neither runs again.
    RunFrames(3);
    EXPECT_EQ(completedFrames, (std::vector<std::uint64_t>{1, 2}));
}

TEST_F(ResourceComponentTest, ShutdownDropsWaitingRequests) {
    WriteAsset("Assets/GameMain/a.txt", "A");
    bool initialised = false;
    resource.LoadAsset("Assets/GameMain/a.txt", AssetType::Text, Recording());
    resource.InitResources([&] { initialised = true; });
    // Both requests still wait here. Had they survived, the frames below would have answered them.
    resource.Shutdown();
    RunFrames(2);
    EXPECT_TRUE(results.empty());
    EXPECT_FALSE(initialised);
}

TEST_F(ResourceComponentTest, ShutdownDropsTheParsedTemplates) {
    WriteAsset("Assets/GameMain/Box.json", R"({"root": {}})");
    // LoadNow parses without a frame and leaves the template in the cache, which gives the count
    // of 1 that Shutdown must bring back to 0.
    ASSERT_TRUE(resource.GetAssetLoader().LoadNow("Assets/GameMain/Box.json", AssetType::Template).IsOk());
    EXPECT_EQ(resource.GetAssetLoader().GetCachedTemplateCount(), 1u);
    resource.Shutdown();
    EXPECT_EQ(resource.GetAssetLoader().GetCachedTemplateCount(), 0u);
}

// Template loads for owners that may be gone: the template or the reason, never after the owner.
TEST_F(ResourceComponentTest, LoadTemplateHandsOverTheTemplateOrTheReasonWhileItsOwnerLives) {
    WriteAsset("Assets/GameMain/Box.json", R"({"root": {"children": [{"name": "Lid"}]}})");
    auto owner = std::make_shared<bool>(true);
    // Passing the shared_ptr converts it to a weak one, so a waiting request does not keep the
    // owner alive.
    const auto load = [&](const std::string& path, std::weak_ptr<bool> alive) {
        resource.LoadTemplate(
            path, 0, std::move(alive),
            [&](const engine::Template& loaded, float) { results.push_back("loaded " + loaded.GetName()); },
            [&](const std::string& error) { errors.push_back(error); });
    };
    load("Assets/GameMain/Box.json", owner);
    load("Assets/GameMain/Missing.json", owner);
    RunFrames(2);
    // The JSON gives the root no name; "Box" comes from the file name.
    EXPECT_EQ(results, std::vector<std::string>{"loaded Box"});
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("Assets/GameMain/Missing.json"), std::string::npos) << errors[0];

    load("Assets/GameMain/Box.json", owner);
    load("Assets/GameMain/Missing.json", owner);
    // Dropped after the requests but before a frame, so both the success and the error callback
    // have to be skipped and the sizes stay at 1.
    owner.reset();
    RunFrames(2);
    EXPECT_EQ(results.size(), 1u);
    EXPECT_EQ(errors.size(), 1u);
}

TEST(ResourceComponentTemplateOfTest, NamesTheAssetThatIsNoTemplate) {
    std::string error;
    // An asset that holds text gives a null template, and the reason goes into the out parameter
    // with the path that was passed in.
    EXPECT_EQ(
        framework::ResourceComponent::TemplateOf(engine::Asset{std::string("text")}, "Assets/a.txt", error),
        nullptr);
    EXPECT_EQ(error, "Asset 'Assets/a.txt' is not a template.");
}

TEST(ResourceComponentVariantTest, KeepsTheVariantItIsGiven) {
    engine::AssetLoader loader;
    framework::ResourceComponent resource(loader);
    EXPECT_EQ(resource.GetCurrentVariant(), "");
    resource.SetCurrentVariant("en-us");
    EXPECT_EQ(resource.GetCurrentVariant(), "en-us");
}

}  // namespace
