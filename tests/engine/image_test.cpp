/*
 * Checks how an image component turns its sprite and its node's rectangle into drawing geometry,
 * and how hit tests use the same mapping. Local rectangles are in node units around the pivot with
 * y pointing up, while source rectangles are in sprite pixels with y pointing down from the top.
 * Simple and filled images give one part; sliced ones give up to nine, ordered from bottom left to
 * top right. A slider is included because it drives either the anchors or the fill amount of its
 * fill node.
 */
#include "engine/components/image.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/components/slider.h"
#include "engine/node.h"

namespace {

using engine::Image;
using engine::Node;
using engine::Rect;
using engine::Vector2;

// A 4 x 2 texture whose left half is opaque and right half transparent.
std::shared_ptr<engine::ImageTexture> HalfOpaque() {
    std::vector<std::uint8_t> pixels;
    for (int y = 0; y < 2; ++y) {
        // Columns 0 and 1 get alpha 255, columns 2 and 3 alpha 0.
        for (int x = 0; x < 4; ++x)
            pixels.insert(pixels.end(), {255, 255, 255, static_cast<std::uint8_t>(x < 2 ? 255 : 0)});
    }
    return std::make_shared<engine::ImageTexture>(4, 2, pixels);
}

TEST(ImageTest, NativeSizeFollowsPixelsPerUnit) {
    Node node("Icon");
    auto& image = node.AddComponent<Image>();
    // 100 pixels per unit is the one-to-one density, so at 200 the 4 x 2 sprite measures 2 x 1.
    image.SetSprite(
        std::make_shared<engine::Sprite>(HalfOpaque(), Rect{0, 0, 4, 2}, Vector2{0.5f, 0.5f}, 200.0f));
    // Stretches the anchors first, because a size delta equals the size only when both anchors
    // coincide; SetNativeSize has to collapse them.
    node.SetAnchorMax({1.0f, 1.0f});
    image.SetNativeSize();
    EXPECT_EQ(node.GetAnchorMax(), node.GetAnchorMin());
    EXPECT_EQ(node.GetSizeDelta(), (Vector2{2.0f, 1.0f}));
    image.SetSprite(engine::Sprite::FromTexture(HalfOpaque()));
    image.SetNativeSize();
    EXPECT_EQ(node.GetSizeDelta(), (Vector2{4.0f, 2.0f}));
}

TEST(ImageTest, GeometryKeepsAspectAndFillsFromTheLeft) {
    Node node("Bar");
    node.SetSizeDelta({400.0f, 100.0f});
    auto& image = node.AddComponent<Image>();
    image.SetSprite(engine::Sprite::FromTexture(HalfOpaque()));
    image.SetPreserveAspect(true);
    // A 2:1 sprite in a 4:1 rectangle: 200 wide, centred by the pivot.
    EXPECT_EQ(image.ComputeGeometry().local, (Rect{-100.0f, -50.0f, 200.0f, 100.0f}));
    image.SetPreserveAspect(false);
    image.SetType(Image::Type::Filled);
    image.SetFillAmount(1.5f);
    EXPECT_FLOAT_EQ(image.GetFillAmount(), 1.0f);
    // A quarter of the 400 wide bar is 100 units starting at its left edge, -200. The source is
    // cut in the same proportion, 1 of 4 pixels, so the picture is cropped and not squeezed.
    image.SetFillAmount(0.25f);
    const auto geometry = image.ComputeGeometry();
    EXPECT_EQ(geometry.local, (Rect{-200.0f, -50.0f, 100.0f, 100.0f}));
    EXPECT_EQ(geometry.source, (Rect{0.0f, 0.0f, 1.0f, 2.0f}));
}

TEST(ImageTest, AlphaThresholdLimitsHitsToOpaquePixels) {
    Node node("Shape");
    node.SetSizeDelta({400.0f, 200.0f});
    auto& image = node.AddComponent<Image>();
    image.SetSprite(engine::Sprite::FromTexture(HalfOpaque()));
    // With no threshold set, transparent pixels count as hits too. The point x = 150 lies at (150
    // + 200) / 400 = 0.875 of the width, in the transparent half, so it stops counting once the
    // threshold is 0.5.
    EXPECT_TRUE(image.IsRaycastLocationValid({150.0f, 0.0f}));
    image.SetAlphaHitTestMinimumThreshold(0.5f);
    EXPECT_TRUE(image.IsRaycastLocationValid({-150.0f, 0.0f}));
    EXPECT_FALSE(image.IsRaycastLocationValid({150.0f, 0.0f}));
}

TEST(ImageTest, SliderStretchesOrFillsItsFill) {
    Node root("Slider");
    Node* fill = root.CreateChild("Fill");
    auto& slider = root.AddComponent<engine::Slider>();
    slider.SetFillRect(fill);
    slider.SetValue(0.4f);
    EXPECT_EQ(fill->GetAnchorMax(), (Vector2{0.4f, 1.0f}));
    slider.SetValue(-2.0f);
    EXPECT_FLOAT_EQ(slider.GetValue(), 0.0f);
    // Added after SetFillRect, so the slider must look for the image when the value changes. With
    // a filled image it sets the fill amount; without one it moved the right anchor.
    auto& image = fill->AddComponent<Image>();
    image.SetType(Image::Type::Filled);
    slider.SetValue(0.7f);
    EXPECT_FLOAT_EQ(image.GetFillAmount(), 0.7f);
}

// A 40 x 20 sprite with borders left 10, top 4, right 6, bottom 2 on a 200 x 100 image.
class SlicedImage : public ::testing::Test {
  protected:
    // Resets the node's size and replaces the sprite on each call, so a test that wants another
    // size or sprite must set it afterwards.
    void Use(engine::Sprite::Border border, float pixelsPerUnit = 100.0f, float multiplier = 1.0f) {
        node.SetSizeDelta({200.0f, 100.0f});
        auto sprite = std::make_shared<engine::Sprite>(
            std::make_shared<engine::ImageTexture>(40, 20, std::vector<std::uint8_t>(40 * 20 * 4, 255)),
            Rect{0, 0, 40, 20}, Vector2{0.5f, 0.5f}, pixelsPerUnit);
        sprite->SetBorder(border);
        image.SetSprite(sprite);
        image.SetType(Image::Type::Sliced);
        image.SetPixelsPerUnitMultiplier(multiplier);
    }

    Node node{"Panel"};
    // Must stay below the node: members are initialised in declaration order, and this reference
    // is obtained from it.
    Image& image = node.AddComponent<Image>();
};

constexpr engine::Sprite::Border kBorder{10.0f, 4.0f, 6.0f, 2.0f};

// A border pixel measures 100 / (pixelsPerUnit * multiplier) units, so 10 pixels become 5 units
// with a density of 200 or a multiplier of 2. Only the local rectangles change; the source
// rectangles stay in pixels. The bottom border starts at source row 20 - 2 = 18.
TEST_F(SlicedImage, CornersKeepTheirSizeByDensityAndShrinkInTinyRectangles) {
    struct Case {
        std::string name;
        Vector2 size;
        float pixelsPerUnit;
        float multiplier;
        std::size_t count;
        Image::Geometry bottomLeft;
        Image::Geometry topRight;
    };
    const Case cases[] = {
        {"one unit per pixel",
         {200, 100},
         100,
         1,
         9,
         {{-100, -50, 10, 2}, {0, 18, 10, 2}},
         {{94, 46, 6, 4}, {34, 0, 6, 4}}},
        {"multiplier halves",
         {200, 100},
         100,
         2,
         9,
         {{-100, -50, 5, 1}, {0, 18, 10, 2}},
         {{97, 48, 3, 2}, {34, 0, 6, 4}}},
        {"dense sprite halves",
         {200, 100},
         200,
         1,
         9,
         {{-100, -50, 5, 1}, {0, 18, 10, 2}},
         {{97, 48, 3, 2}, {34, 0, 6, 4}}},
        // 16 x 6 units of corners in 8 x 3: both pairs shrink by half, no edges or centre left.
        {"smaller than the borders",
         {8, 3},
         100,
         1,
         4,
         {{-4, -1.5f, 5, 1}, {0, 18, 10, 2}},
         {{1, -0.5f, 3, 2}, {34, 0, 6, 4}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Use(kBorder, c.pixelsPerUnit, c.multiplier);
        node.SetSizeDelta(c.size);
        const Image::SlicedGeometry sliced = image.ComputeSlicedGeometry();
        // Stops on a wrong count before it is used as an index. Parts without area are left out,
        // which is why the tiny rectangle has 4.
        ASSERT_EQ(sliced.count, c.count);
        EXPECT_EQ(sliced.parts[0].local, c.bottomLeft.local);
        EXPECT_EQ(sliced.parts[0].source, c.bottomLeft.source);
        EXPECT_EQ(sliced.parts[c.count - 1].local, c.topRight.local);
        EXPECT_EQ(sliced.parts[c.count - 1].source, c.topRight.source);
    }
}

TEST_F(SlicedImage, EdgesStretchAlongTheirSideAndTheCentreBothWays) {
    Use(kBorder);
    // The borders take 16 units across and 6 up, which leaves 200 - 16 = 184 by 100 - 6 = 94 for
    // the centre, drawn from 24 x 14 source pixels.
    const Image::SlicedGeometry sliced = image.ComputeSlicedGeometry();
    ASSERT_EQ(sliced.count, 9u);
    // Bottom edge, left edge, centre.
    EXPECT_EQ(sliced.parts[1].local, (Rect{-90, -50, 184, 2}));
    EXPECT_EQ(sliced.parts[1].source, (Rect{10, 18, 24, 2}));
    EXPECT_EQ(sliced.parts[3].local, (Rect{-100, -48, 10, 94}));
    EXPECT_EQ(sliced.parts[3].source, (Rect{0, 4, 10, 14}));
    EXPECT_EQ(sliced.parts[4].local, (Rect{-90, -48, 184, 94}));
    EXPECT_EQ(sliced.parts[4].source, (Rect{10, 4, 24, 14}));
}

TEST_F(SlicedImage, WithoutBordersItIsOneSimplePart) {
    Use({});
    const Image::SlicedGeometry sliced = image.ComputeSlicedGeometry();
    image.SetType(Image::Type::Simple);
    const Image::Geometry simple = image.ComputeGeometry();
    ASSERT_EQ(sliced.count, 1u);
    EXPECT_EQ(sliced.parts[0].local, simple.local);
    EXPECT_EQ(sliced.parts[0].source, simple.source);
}

TEST_F(SlicedImage, AlphaHitsFollowTheSlicedParts) {
    // The top-left 10 x 4 corner is transparent; sliced, it only covers the corner's 10 x 4 units.
    std::vector<std::uint8_t> pixels;
    for (int y = 0; y < 20; ++y) {
        for (int x = 0; x < 40; ++x)
            pixels.insert(pixels.end(),
                          {255, 255, 255, static_cast<std::uint8_t>(x < 10 && y < 4 ? 0 : 255)});
    }
    auto sprite = std::make_shared<engine::Sprite>(std::make_shared<engine::ImageTexture>(40, 20, pixels),
                                                   Rect{0, 0, 40, 20}, Vector2{0.5f, 0.5f});
    sprite->SetBorder(kBorder);
    Use(kBorder);
    // Replaces the fully opaque sprite that Use has set, while the sliced type stays in place.
    image.SetSprite(sprite);
    image.SetAlphaHitTestMinimumThreshold(0.5f);
    // This point is 5 units from the left and 2 from the top, inside the corner. The next is 20
    // and 10 away, so it belongs to the centre; plain stretching would map it to pixel (4, 2).
    EXPECT_FALSE(image.IsRaycastLocationValid({-95.0f, 48.0f}));
    // Stretched, this point would fall on the transparent corner too.
    EXPECT_TRUE(image.IsRaycastLocationValid({-80.0f, 40.0f}));
}

TEST(SpriteBorderTest, OversizedBordersAreFittedToTheSprite) {
    engine::Sprite sprite(nullptr, Rect{0, 0, 40, 20}, Vector2{0.5f, 0.5f});
    // Left and right add up to 80 on a 40 wide sprite, so both are halved to 15 and 25, keeping
    // their ratio. The negative top becomes 0, and the bottom fits as it is.
    sprite.SetBorder({30.0f, -3.0f, 50.0f, 5.0f});
    EXPECT_EQ(sprite.GetBorder(), (engine::Sprite::Border{15.0f, 0.0f, 25.0f, 5.0f}));
}

}  // namespace
