#include "engine/components/image.h"

#include <gtest/gtest.h>

#include <memory>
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
        for (int x = 0; x < 4; ++x)
            pixels.insert(pixels.end(), {255, 255, 255, static_cast<std::uint8_t>(x < 2 ? 255 : 0)});
    }
    return std::make_shared<engine::ImageTexture>(4, 2, pixels);
}

TEST(ImageTest, NativeSizeFollowsPixelsPerUnit) {
    Node node("Icon");
    auto& image = node.AddComponent<Image>();
    image.SetSprite(
        std::make_shared<engine::Sprite>(HalfOpaque(), Rect{0, 0, 4, 2}, Vector2{0.5f, 0.5f}, 200.0f));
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
    auto& image = fill->AddComponent<Image>();
    image.SetType(Image::Type::Filled);
    slider.SetValue(0.7f);
    EXPECT_FLOAT_EQ(image.GetFillAmount(), 0.7f);
}

}  // namespace
