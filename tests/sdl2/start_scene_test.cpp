/*
 * Loads the start scene as a template, makes an instance of it and looks up nodes by path to check
 * their components. A pointer that is read later is asserted first, so a missing node or component
 * ends the test instead of crashing it.
 */
#include <gtest/gtest.h>

#include <memory>
#include <variant>

#include "engine/asset_loader.h"
#include "engine/components/canvas.h"
#include "engine/components/canvas_scaler.h"
#include "engine/components/image.h"
#include "engine/components/text.h"
#include "engine/template.h"

namespace {

// The start scene the app instantiates first: the paths the game looks up and the title screen.
TEST(StartScene, LoadsWithTheGameNameOnTheLoadingBackground) {
    engine::AssetLoader loader;
    const engine::AssetResult result =
        loader.LoadNow("Assets/GameMain/GMResources/Scenes/Start.json", engine::AssetType::Template);
    ASSERT_TRUE(result.IsOk()) << result.error;
    // The result is checked before this, since std::get throws when the variant holds another kind
    // of asset.
    const auto scene = std::get<std::shared_ptr<const engine::Template>>(result.asset)->Instantiate();
    // An instance carries its template's name with "(Clone)" added.
    EXPECT_EQ(scene->GetName(), "Start(Clone)");
    ASSERT_NE(scene->Find("UI/UICamera"), nullptr);
    const engine::Node* forms = scene->Find("UI/UI Form Instances");
    ASSERT_NE(forms, nullptr);
    EXPECT_NE(forms->GetComponent<engine::Canvas>(), nullptr);
    ASSERT_NE(forms->GetComponent<engine::CanvasScaler>(), nullptr);
    EXPECT_EQ(forms->GetComponent<engine::CanvasScaler>()->GetReferenceResolution(),
              (engine::Vector2{1080, 1920}));
    const engine::Node* backgroundNode = scene->Find("StartScreen/Background");
    const engine::Node* title = scene->Find("StartScreen/Title");
    ASSERT_NE(backgroundNode, nullptr);
    ASSERT_NE(title, nullptr);
    const auto* background = backgroundNode->GetComponent<engine::Image>();
    ASSERT_NE(background, nullptr);
    ASSERT_NE(background->GetSprite(), nullptr);
    // The same size as the reference resolution above, so one unit of the picture matches one unit
    // of the canvas.
    EXPECT_EQ(background->GetSprite()->GetNativeSize(), (engine::Vector2{1080, 1920}));
    ASSERT_NE(title->GetComponent<engine::Text>(), nullptr);
    EXPECT_EQ(title->GetComponent<engine::Text>()->GetText(), "Zorvek");
}

}  // namespace
