/*
 * Opens the loading form through the real UI module and measures how its image turns from frame to
 * frame. The fixture writes the form's template to a temporary asset root, connects the modules
 * and lets the frame loop update them, so the test only has to open the form and run frames.
 * Teardown undoes this in a set order, because the game entry and the event bus are shared by the
 * whole process.
 */
#include "server/net_loading_layer.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <memory>
#include <string>

#include "engine/asset_loader.h"
#include "engine/frame_loop.h"
#include "engine/node.h"
#include "engine/time.h"
#include "events/gm_notification.h"
#include "framework/event/event_component.h"
#include "framework/framework_registry.h"
#include "framework/resource/resource_component.h"
#include "framework/ui/ui_component.h"
#include "framework/ui/ui_form.h"
#include "startup/game_entry.h"
#include "support/temp_dir.h"

namespace zorvek {
namespace {

// The fixture cuts off the seven characters of "Assets/" and writes the rest below the temporary
// root.
constexpr const char* kFormAsset = "Assets/GameMain/GMResources/UI/UIForms/NetLoadingLayer.json";

// The form's turn in degrees, in [0, 360).
float Turn(const engine::Node& image) {
    // The node's angle falls as the image turns, so the sign is flipped to make the turn grow: -90
    // becomes 90, and 170 becomes -170 and then 190.
    const float degrees = -image.GetLocalRotation().ZDegrees();
    return degrees < 0.0f ? degrees + 360.0f : degrees;
}

// Signed shortest way from b to a, in (-180, 180]. Adding 720 keeps the operand positive for
// angles in [0, 360): for a = 10 and b = 350 it is 380, which leaves 20.
float Difference(float a, float b) {
    const float d = std::fmod(a - b + 720.0f, 360.0f);
    return d > 180.0f ? d - 360.0f : d;
}

// The UI-form module over a temporary asset root holding the form's template.
class NetLoadingLayerTest : public ::testing::Test {
  protected:
    NetLoadingLayerTest() : mLoop(engine::FramePacing::Unpaced) {
        // A search root stands for the "Assets" folder.
        mRoot.Write(std::string_view(kFormAsset).substr(7),
                    R"({"root":{"anchorMin":[0,0],"anchorMax":[1,1],"sizeDelta":[0,0],
            "components":[{"type":"UIFormLogic","class":"NetLoadingLayer"},
                          {"type":"Canvas","sortingOrder":0,"overrideSorting":true},{"type":"CanvasGroup"}],
            "children":[{"name":"Spinner","sizeDelta":[120,120],"components":[{"type":"Image"}]}]},
            "references":{"mLoadingImage":"Spinner"}})");
        mLoader.SetSearchRoots({mRoot.Path()});
        // Events and resources come first because the UI module is built from references to both.
        auto& events = *mRegistry.Add<framework::EventComponent>();
        auto& resource = *mRegistry.Add<framework::ResourceComponent>(mLoader);
        mUI = mRegistry.Add<framework::UIComponent>(resource, events);
        mUI->SetInstanceRoot(*mScene.CreateChild("UI Form Instances"));
        // The name must equal "class" in the template, which is how the form finds its logic. The
        // instance root, this class and the group are all set up before a form is opened.
        mUI->RegisterUIFormLogic<NetLoadingLayer>("NetLoadingLayer");
        mUI->AddUIGroup("Third", 2);
        // Must be read before GameEntry::Start, which installs the registry's own bus.
        mPreviousBus = GMNotification::GetEventComponent();
        GameEntry::Start(mRegistry, mScene);
        mUpdate = mLoop.Register(engine::FramePhase::FrameworkUpdate, [this] {
            mRegistry.Update(engine::Time::DeltaTime(), engine::Time::UnscaledDeltaTime());
        });
    }
    ~NetLoadingLayerTest() override {
        // The update is disconnected first so that no frame can reach modules that are shutting
        // down. The earlier bus is put back before mRegistry is destroyed, so the global pointer
        // does not outlive the bus it names.
        mUpdate.Disconnect();
        mRegistry.Shutdown();
        GameEntry::Clear();
        GMNotification::SetEventComponent(mPreviousBus);
    }

    void Frames(int count) {
        for (int i = 0; i < count; ++i) {
            mLoop.RunFrame();
        }
    }

    test::TempDir mRoot;
    engine::FrameLoop mLoop;
    engine::AssetLoader mLoader;
    framework::FrameworkRegistry mRegistry;
    framework::UIComponent* mUI = nullptr;
    engine::Node mScene{"Scene"};
    engine::FrameLoop::Connection mUpdate;
    // The test process's bus, which the game entry replaces while it runs.
    framework::EventComponent* mPreviousBus = nullptr;
};

TEST_F(NetLoadingLayerTest, ImageTurnsOnceInTwoAndAHalfSecondsUntilClosed) {
    const int serial = mUI->OpenUIForm(kFormAsset, "Third");
    // OpenUIForm returns a serial number at once, but the form is looked up only after a few
    // frames, which give it time to load.
    Frames(3);
    framework::UIForm* form = mUI->GetUIForm(serial);
    ASSERT_NE(form, nullptr);
    auto* layer = dynamic_cast<NetLoadingLayer*>(&form->GetLogic());
    ASSERT_NE(layer, nullptr);
    ASSERT_NE(layer->mLoadingImage, nullptr);
    const engine::Node& image = layer->mLoadingImage->GetNode();

    // The image may already have turned during those frames, so the later angles are measured
    // against this one and not against zero.
    const float start = Turn(image);
    Frames(75);  // 1.25 s: half a turn
    EXPECT_NEAR(Difference(Turn(image), start), 180.0f, 0.5f);
    Frames(150);  // 2.5 s: a whole turn further
    EXPECT_NEAR(Difference(Turn(image), start), 180.0f, 0.5f);

    const float closedAt = Turn(image);
    mUI->CloseUIForm(serial);
    Frames(30);
    // The node is still read here, so the test relies on a closed form keeping its nodes for these
    // 30 frames.
    EXPECT_FLOAT_EQ(Turn(image), closedAt);
}

}  // namespace
}  // namespace zorvek
