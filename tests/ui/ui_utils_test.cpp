/*
 * Checks how UI images receive sprites and sizes, how an image and a text are laid out side by
 * side, how particle systems get their sorting order, and how sprite atlases load and parse. The
 * fixture tests start a request in a test world, run one frame to let the load finish, then look
 * at the image, the static sprite dictionary and the captured log. The atlas fixture first writes
 * a picture and an atlas file into that world. The remaining tests call the helpers directly on
 * nodes or texts they build themselves and need no frame.
 */
#include "ui/ui_utils.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/components/canvas.h"
#include "engine/components/image.h"
#include "engine/components/particle_system.h"
#include "engine/components/text.h"
#include "engine/image_codec.h"
#include "ui_test_world.h"

namespace {

using zorvek::UIUtils;
using zorvek::test::LogCapture;

// Four bytes per pixel, all 255. The width is widened to size_t before the multiplication, so the
// byte count is not computed in int.
std::shared_ptr<const engine::ImageTexture> Texture(int width, int height) {
    return std::make_shared<engine::ImageTexture>(
        width, height, std::vector<std::uint8_t>(static_cast<std::size_t>(width) * height * 4, 255));
}

// Members are destroyed in reverse order, so the nodes under root go away while the world still
// exists. Keep world declared above root.
class UIUtilsTest : public ::testing::Test {
  protected:
    // The component belongs to the new child node, so the returned reference is good only while
    // that node lives. The node keeps its initial size of 100 x 100, which the first test relies
    // on.
    engine::Image& NewImage(const char* name) {
        return root.CreateChild(name)->AddComponent<engine::Image>();
    }

    zorvek_test::UITestWorld world;
    engine::Node root{"Root"};
};

TEST_F(UIUtilsTest, ImageIsDisabledWhileLoadingAndLaterRequestsComeFromTheCache) {
    engine::Image& first = NewImage("First");
    UIUtils::UpdateUIImage(first, "Game/YXJM_kuai_0", false);
    // The request returns before the picture has arrived. Until a frame delivers it, the image has
    // no sprite and stays disabled.
    EXPECT_FALSE(first.IsEnabled());
    EXPECT_EQ(first.GetSprite(), nullptr);
    world.Frames(1);
    EXPECT_TRUE(first.IsEnabled());
    ASSERT_NE(first.GetSprite(), nullptr);
    EXPECT_EQ(first.GetSprite()->GetRect().width, 96.0f);
    // Without native size the rectangle stays as it was.
    EXPECT_EQ(first.GetNode().GetSizeDelta(), (engine::Vector2{100.0f, 100.0f}));

    engine::Image& second = NewImage("Second");
    // The path is now cached, so this request completes inside the call, with no frame in between.
    // It hands out the same Sprite object, and the true argument resizes the node from 100 x 100
    // to the sprite's 96 x 96.
    UIUtils::UpdateUIImage(second, "Game/YXJM_kuai_0", true);
    EXPECT_TRUE(second.IsEnabled());
    EXPECT_EQ(second.GetSprite(), first.GetSprite());
    EXPECT_EQ(second.GetNode().GetSizeDelta(), (engine::Vector2{96.0f, 96.0f}));
}

TEST_F(UIUtilsTest, TwoLoadsInFlightShareTheFirstArrival) {
    engine::Image& first = NewImage("First");
    engine::Image& second = NewImage("Second");
    UIUtils::UpdateUIImage(first, "Game/YXJM_kuai_1", false);
    // Issued before any frame has run, so the dictionary cannot answer it yet and a second load is
    // under way. Both images must still end up with one shared sprite.
    UIUtils::UpdateUIImage(second, "Game/YXJM_kuai_1", false);
    world.Frames(1);
    ASSERT_NE(first.GetSprite(), nullptr);
    EXPECT_EQ(first.GetSprite(), second.GetSprite());
    // The dictionary is static, so this count holds only if no sprite from an earlier test is
    // still in it.
    EXPECT_EQ(UIUtils::SpriteDict.size(), 1u);
}

TEST_F(UIUtilsTest, FailedLoadLeavesTheImageDisabledAndIsLogged) {
    LogCapture log;
    engine::Image& image = NewImage("Missing");
    UIUtils::UpdateUIImage(image, "Game/no_such_picture", false);
    world.Frames(1);
    EXPECT_FALSE(image.IsEnabled());
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 1u);
    // A failure leaves no entry behind, so a later request for this path is not answered from the
    // cache with a null sprite.
    EXPECT_FALSE(UIUtils::SpriteDict.contains("Game/no_such_picture"));
}

TEST_F(UIUtilsTest, ImageDestroyedDuringItsLoadIsReportedNotTouched) {
    LogCapture log;
    engine::Node* node = root.CreateChild("Short-lived");
    UIUtils::UpdateUIImage(node->AddComponent<engine::Image>(), "Game/YXJM_kuai_2", false);
    // The node goes away between the request and the arrival, so the load finishes with no image
    // to fill. One error line is the expected trace of that.
    node->Destroy();
    world.Frames(1);
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 1u);
}

TEST(UIUtilsSpriteTest, TextureBecomesACentredSpriteOverTheWholePicture) {
    const std::shared_ptr<engine::Sprite> sprite = UIUtils::ToSprite(engine::Asset{Texture(40, 30)});
    ASSERT_NE(sprite, nullptr);
    EXPECT_EQ(sprite->GetRect(), (engine::Rect{0.0f, 0.0f, 40.0f, 30.0f}));
    EXPECT_EQ(sprite->GetPivot(), (engine::Vector2{0.5f, 0.5f}));
    // An asset that holds text instead of a texture gives null; it does not throw.
    EXPECT_EQ(UIUtils::ToSprite(engine::Asset{std::string("text")}), nullptr);
}

// engineNative is the size the engine itself reports, which shrinks as the density grows: 120 x 60
// pixels at 200 per unit give 120 * 100 / 200 = 60 by 30.
struct NativeSizeCase {
    float pixelsPerUnit;
    engine::Vector2 engineNative;
};

class NativeSizeTest : public ::testing::TestWithParam<NativeSizeCase> {};

// Whatever the density, the image ends at the sprite's size in pixels.
TEST_P(NativeSizeTest, EndsAtTheSpritesPixelSize) {
    engine::Node node("Image");
    auto& image = node.AddComponent<engine::Image>();
    image.SetSprite(std::make_shared<engine::Sprite>(Texture(120, 60), engine::Rect{0, 0, 120, 60},
                                                     engine::Vector2{0.5f, 0.5f}, GetParam().pixelsPerUnit));
    // Confirms that the engine's size really differs from the pixel size at densities other than
    // 100; otherwise the check after SizeToSprite would prove little.
    EXPECT_EQ(image.GetSprite()->GetNativeSize(), GetParam().engineNative);
    UIUtils::SizeToSprite(image);
    EXPECT_EQ(node.GetSize(), (engine::Vector2{120.0f, 60.0f}));
}

INSTANTIATE_TEST_SUITE_P(Densities, NativeSizeTest,
                         ::testing::Values(NativeSizeCase{100.0f, {120.0f, 60.0f}},
                                           NativeSizeCase{200.0f, {60.0f, 30.0f}},
                                           NativeSizeCase{50.0f, {240.0f, 120.0f}}));

TEST(UIUtilsLayoutTest, HeightScaleGrowsOnlyAboveTheReferenceHeight) {
    // 1800 / 1920 would be 0.9375, but the result does not drop below 1. Above the reference it is
    // the plain ratio, 2160 / 1920 = 1.125.
    EXPECT_FLOAT_EQ(UIUtils::GetHeightScale({1080.0f, 1800.0f}), 1.0f);
    EXPECT_FLOAT_EQ(UIUtils::GetHeightScale({1080.0f, 1920.0f}), 1.0f);
    EXPECT_FLOAT_EQ(UIUtils::GetHeightScale({1080.0f, 2160.0f}), 1.125f);
}

TEST(UIUtilsLayoutTest, ImageAndTextAreCentredSideBySide) {
    engine::Node root("Root");
    engine::Node* icon = root.CreateChild("Icon");
    icon->SetAnchoredPosition({500.0f, 12.0f});
    auto& image = icon->AddComponent<engine::Image>();
    // The icon node is never given a size here, so the 40 used in the layout comes from its sprite
    // and not from the node's initial 100.
    image.SetSprite(std::make_shared<engine::Sprite>(Texture(40, 40), engine::Rect{0, 0, 40, 40},
                                                     engine::Vector2{0.5f, 0.5f}));
    engine::Node* label = root.CreateChild("Label");
    label->SetSizeDelta({100.0f, 50.0f});
    label->SetAnchoredPosition({0.0f, -3.0f});
    auto& text = label->AddComponent<engine::Text>();
    UIUtils::CalculateTheLocation(image, text, 10.0f);
    // Total 40 + 10 + 100 = 150 from -75: icon centre -55, label centre 25.
    EXPECT_EQ(icon->GetAnchoredPosition(), (engine::Vector2{-55.0f, 12.0f}));
    // The label begins at -75 + 40 + 10 = -25, and half its width of 100 puts the centre at 25.
    // Only x is rewritten; the y values 12 and -3 survive.
    EXPECT_EQ(label->GetAnchoredPosition(), (engine::Vector2{25.0f, -3.0f}));
}

TEST(UIUtilsLayoutTest, ParticleOrderFollowsTheCanvasOfTheReference) {
    engine::Node root("Root");
    root.AddComponent<engine::Canvas>().SetSortingOrder(300);
    engine::Node* effect = root.CreateChild("Effect");
    auto& own = effect->AddComponent<engine::ParticleSystem>();
    engine::Node* hidden = effect->CreateChild("Hidden");
    // Inactive on purpose: the order must also reach particle systems that a search limited to
    // active nodes would skip.
    hidden->SetActive(false);
    auto& nested = hidden->AddComponent<engine::ParticleSystem>();
    UIUtils::SetParticleOrder(root, *effect, 2);
    EXPECT_EQ(own.GetSortingOrder(), 302);
    EXPECT_EQ(nested.GetSortingOrder(), 302);
    // Given a single system instead of a node, the call changes that one alone: 300 - 1 = 299,
    // while its parent's system keeps 302.
    UIUtils::SetParticleOrder(root, nested, -1);
    EXPECT_EQ(nested.GetSortingOrder(), 299);
    EXPECT_EQ(own.GetSortingOrder(), 302);
}

class UIUtilsAtlasTest : public UIUtilsTest {
  protected:
    // Runs after the world member is built, since the files go into the world's own asset tree. A
    // failed ASSERT here also keeps the test body from running.
    void SetUp() override {
        const std::vector<std::uint8_t> pixels(64 * 32 * 4, 200);
        const std::string texturePath = "Assets/GameMain/GMResources/UI/Atlas/Icons.png";
        std::filesystem::create_directories(world.FileOf(texturePath).parent_path());
        ASSERT_TRUE(engine::ImageCodec::WritePng(world.FileOf(texturePath).string(), 64, 32, pixels));
        // The two 32 x 32 sprites fill the 64 x 32 texture side by side. Only Right states a
        // pivot, which a later test reads back.
        world.WriteAsset("Assets/GameMain/GMResources/UI/Atlas/Icons.spriteatlas",
                         R"({"texture": ")" + texturePath + R"(", "sprites": [
                             {"name": "Left", "rect": [0, 0, 32, 32]},
                             {"name": "Right", "rect": [32, 0, 32, 32], "pivot": [0, 0]}]})");
    }
};

TEST_F(UIUtilsAtlasTest, SecondRequestIsAnsweredAtOnceFromTheCache) {
    std::vector<std::shared_ptr<const zorvek::SpriteAtlas>> answers;
    // Holds answers by reference, so the vector must outlive any request still waiting for its
    // callback.
    const auto keep = [&answers](const std::shared_ptr<const zorvek::SpriteAtlas>& atlas) {
        answers.push_back(atlas);
    };
    UIUtils::UpdataAtlas("Icons", keep);
    EXPECT_TRUE(answers.empty());
    world.Frames(1);
    ASSERT_EQ(answers.size(), 1u);
    ASSERT_NE(answers[0], nullptr);
    EXPECT_EQ(answers[0]->GetSpriteCount(), 2);
    // No frame follows this call, so the second answer can only have been given during the call
    // itself.
    UIUtils::UpdataAtlas("Icons", keep);
    ASSERT_EQ(answers.size(), 2u);
    EXPECT_EQ(answers[1], answers[0]);
}

TEST_F(UIUtilsAtlasTest, ImageInAtlasGetsItsSprite) {
    engine::Image& image = NewImage("Icon");
    UIUtils::UpdateImageInAtlas(image, "Icons", "Right", true);
    world.Frames(1);
    ASSERT_NE(image.GetSprite(), nullptr);
    EXPECT_EQ(image.GetSprite()->GetRect(), (engine::Rect{32.0f, 0.0f, 32.0f, 32.0f}));
    EXPECT_EQ(image.GetSprite()->GetPivot(), (engine::Vector2{0.0f, 0.0f}));
    EXPECT_EQ(image.GetNode().GetSize(), (engine::Vector2{32.0f, 32.0f}));
    // Capturing starts only here, so the count covers just the request for the missing sprite. The
    // atlas is already loaded, so the error appears without another frame, and the image keeps the
    // sprite it had.
    LogCapture log;
    UIUtils::UpdateImageInAtlas(image, "Icons", "Missing", false);
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 1u);
    EXPECT_EQ(image.GetSprite()->GetRect().x, 32.0f);
}

// The name becomes the test's suffix through the lambda at the end of the instantiation, so it
// must be unique and made of letters, digits or underscores.
struct AtlasTextCase {
    const char* name;
    const char* text;
};

class SpriteAtlasParseTest : public ::testing::TestWithParam<AtlasTextCase> {};

TEST_P(SpriteAtlasParseTest, RefusesMalformedAtlases) {
    std::string error;
    // The texture callback succeeds for whatever path it is given, with a 16 x 16 picture, so a
    // refusal must come from the atlas text. In OutsideTexture, for example, 8 + 16 = 24 passes
    // the edge at 16.
    const auto atlas = zorvek::SpriteAtlas::Parse(
        GetParam().text, "Bad", [](const std::string&, std::string&) { return Texture(16, 16); }, error);
    EXPECT_EQ(atlas, nullptr);
    EXPECT_FALSE(error.empty());
}

INSTANTIATE_TEST_SUITE_P(
    Texts, SpriteAtlasParseTest,
    ::testing::Values(
        AtlasTextCase{"NotJson", "{"}, AtlasTextCase{"NoSprites", R"({"texture": "t.png"})"},
        AtlasTextCase{"OutsideTexture",
                      R"({"texture": "t.png", "sprites": [{"name": "a", "rect": [8, 8, 16, 16]}]})"},
        AtlasTextCase{"Twice", R"({"texture": "t.png", "sprites": [{"name": "a", "rect": [0, 0, 4, 4]},
                                                                                    {"name": "a", "rect": [4, 4, 4, 4]}]})"},
        AtlasTextCase{"BadRect", R"({"texture": "t.png", "sprites": [{"name": "a", "rect": [0, 0, 4]}]})"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
