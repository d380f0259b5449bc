/*
 * Checks that UIAlphaButton lets a click through to the button only where the sprite's pixel under
 * the pointer is at least half opaque.
 */
#include "ui/ui_alpha_button.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/components/button.h"
#include "engine/components/image.h"
#include "ui/widget_scene.h"

namespace {

using engine::Vector2;

TEST(UIAlphaButtonTest, ClicksOnPixelsLessThanHalfOpaqueAreIgnored) {
    zorvek_test::WidgetScene world;
    // A 400 x 100 image at the canvas centre of four pixels, alpha 0, 127, 128 and 255 from the left.
    engine::Node& node = *world.scene->CreateChild("Alpha");
    // Each of the four pixels is drawn 100 units wide. Centred on x = 540, the image spans 340 to
    // 740, so the taps below hit the pixel centres.
    node.SetSizeDelta({400.0f, 100.0f});
    auto& image = node.AddComponent<engine::Image>();
    image.SetSprite(engine::Sprite::FromTexture(std::make_shared<const engine::ImageTexture>(
        4, 1,
        std::vector<std::uint8_t>{255, 255, 255, 0, 255, 255, 255, 127, 255, 255, 255, 128, 255, 255, 255,
                                  255})));
    node.AddComponent<zorvek::UIAlphaButton>();
    int clicks = 0;
    node.AddComponent<engine::Button>().OnClick().AddListener([&clicks] { ++clicks; });
    world.Frame();

    struct Case {
        float x;
        bool clicks;
    };
    // The limit lies between the middle two: 127 / 255 is about 0.498 and is ignored, 128 / 255 is
    // about 0.502 and clicks.
    for (const Case& c : {Case{390.0f, false}, Case{490.0f, false}, Case{590.0f, true}, Case{690.0f, true}}) {
        SCOPED_TRACE(c.x);
        const int before = clicks;
        world.Tap({c.x, 960.0f});
        EXPECT_EQ(clicks - before, c.clicks ? 1 : 0);
    }
}

}  // namespace
